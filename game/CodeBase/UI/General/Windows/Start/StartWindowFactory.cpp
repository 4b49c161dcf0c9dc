/*
 * Gives the shared window factory its two missing parts for the start window: the template's key
 * and the component type to return.
 */
#include "CodeBase/UI/General/Windows/Start/StartWindowFactory.h"

#include "CodeBase/Data/Static/Constants/AddressableConstants.h"
#include "CodeBase/UI/General/Windows/Start/StartWindowMediator.h"

namespace CodeBase {

StartWindowFactory::StartWindowFactory(std::shared_ptr<IAddressableService> addressableService,
                                       std::shared_ptr<IWindowParentProvider> windowParentProvider)
    : BaseWindowFactory(std::move(addressableService), std::move(windowParentProvider)) {}

std::string_view StartWindowFactory::AddressableName() const {
    return AddressableConstants::StartWindow;
}

engine::Task<engine::Ref<StartWindowMediator>> StartWindowFactory::SpawnAsync() {
    // The base's name is needed because this class's own SpawnAsync hides the template of the same
    // name.
    return BaseWindowFactory::SpawnAsync<StartWindowMediator>();
}

}  // namespace CodeBase
