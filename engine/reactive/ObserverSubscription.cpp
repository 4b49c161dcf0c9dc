/*
 * Unsubscribes by token if the list still exists, then forgets both, so repeats do nothing.
 */
#include "engine/reactive/ObserverSubscription.h"

namespace engine {

void ObserverSubscription::Dispose() {
    if (token_ != 0) {
        if (auto list = list_.lock()) {
            list->Unsubscribe(token_);
        }
        token_ = 0;
    }
    list_.reset();
}

}  // namespace engine
