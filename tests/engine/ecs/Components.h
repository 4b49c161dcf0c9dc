#pragma once
// Component types shared by the entity world tests.

#include <string>

namespace engine::ecs_test {

struct Position {
    float x;
    float y;
};
struct Health {
    int value;
};
struct Dead {};
struct Label {
    std::string text;
};

}  // namespace engine::ecs_test
