#pragma once
// Text: a label drawn in its rectangle with a font size, a colour and an alignment. The string is
// read and set with GetText() and SetText() (a method named Text would be the constructor). The
// renderer lays out and draws the glyphs; this class only holds the settings.

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Text final : public Graphic {
public:
    Text() = default;
    static void Reflect(TypeBuilder<Text>& type);

    const std::string& GetText() const noexcept { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    int FontSize() const noexcept { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }
    TextAnchor Alignment() const noexcept { return alignment_; }
    void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }

private:
    std::string text_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
};

}  // namespace engine
