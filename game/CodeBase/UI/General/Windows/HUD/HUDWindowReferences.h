/*
 * Bundles the heads-up view with the display elements made for it, so that the whole set is passed
 * and stored as one value. Copies share the elements through shared_ptr: holding a copy keeps the
 * elements alive, and a copy taken before the window opened stays empty.
 */
#pragma once
// What the heads-up window built: its view and its elements, copied on every read. Every field is
// empty until the window has been opened.

#include <memory>
#include <utility>

#include "engine/scene/Ref.h"

namespace CodeBase {

class BossHealthDisplayElement;
class HeroHealthDisplayElement;
class HUDWindowMediator;
class KnifeItemElement;
class StrafeItemElement;
class WavesDisplayElement;

struct HUDWindowReferences {
    HUDWindowReferences() = default;
    // Takes each argument by value and moves it into its field, so a caller that passes
    // temporaries pays for no extra reference count changes.
    HUDWindowReferences(
        engine::Ref<HUDWindowMediator> mediator,
        std::shared_ptr<CodeBase::WavesDisplayElement> wavesDisplayElement,
        std::shared_ptr<CodeBase::BossHealthDisplayElement> bossHealthDisplayElement,
        std::shared_ptr<CodeBase::HeroHealthDisplayElement> heroHealthDisplayElement,
        std::shared_ptr<CodeBase::KnifeItemElement> knifeItemElement,
        std::shared_ptr<CodeBase::StrafeItemElement> strafeItemElement)
        : Mediator(std::move(mediator)),
          WavesDisplayElement(std::move(wavesDisplayElement)),
          BossHealthDisplayElement(std::move(bossHealthDisplayElement)),
          HeroHealthDisplayElement(std::move(heroHealthDisplayElement)),
          KnifeItemElement(std::move(knifeItemElement)),
          StrafeItemElement(std::move(strafeItemElement)) {}

    engine::Ref<HUDWindowMediator> Mediator;
    // The field has the same name as its type, which therefore needs the CodeBase:: prefix here
    // and in the constructor.
    std::shared_ptr<CodeBase::WavesDisplayElement> WavesDisplayElement;
    std::shared_ptr<CodeBase::BossHealthDisplayElement> BossHealthDisplayElement;
    std::shared_ptr<CodeBase::HeroHealthDisplayElement> HeroHealthDisplayElement;
    std::shared_ptr<CodeBase::KnifeItemElement> KnifeItemElement;
    std::shared_ptr<CodeBase::StrafeItemElement> StrafeItemElement;
};

}  // namespace CodeBase
