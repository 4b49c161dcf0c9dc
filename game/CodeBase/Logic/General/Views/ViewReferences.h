#pragma once
// A view component (a *Mediator on a template's root) only passes on references set in its
// template. One left unset, missing or null, would silently switch off the feature behind it, so
// the views call this from Awake, when their object is built: it logs one error per unset
// reference field, naming the template (the object's name) and the field. Lists of references are
// not checked.

namespace engine {
class Component;
}

namespace CodeBase {

void ReportUnsetReferences(const engine::Component& view);

}  // namespace CodeBase
