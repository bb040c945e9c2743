/*
 * Keeps each owner's list of components and their pointers back to it. A component joins the list
 * at construction; on destruction it deletes what it owns first and then leaves its own owner's
 * list.
 */
#include "Classes.h"

#include <algorithm>

namespace vcl {

const TComponentProperties& TComponent::Properties() const {
    static const auto table = TComponentProperties::Of<TComponent>(nullptr, {});
    return table;
}

TComponent::TComponent(TComponent* AOwner) {
    if (AOwner)
        AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
    FComponentState |= csDestroying;
    DestroyComponents();
    if (FOwner)
        FOwner->RemoveComponent(this);
}

void TComponent::DestroyComponents() {
    while (!FComponents.empty()) {
        TComponent* last = FComponents.back();
        FComponents.pop_back();
        // With the owner cleared, the destructor does not call back into RemoveComponent. The loop
        // looks at the list afresh each turn, since a destructor may take other components out of
        // it.
        last->FOwner = nullptr;
        delete last;
    }
}

TComponent* TComponent::FindComponent(const std::string& AName) const {
    for (TComponent* c : FComponents)
        if (c->FName == AName)
            return c;
    return nullptr;
}

void TComponent::InsertComponent(TComponent* AComponent) {
    AComponent->FOwner = this;
    FComponents.push_back(AComponent);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
    auto it = std::find(FComponents.begin(), FComponents.end(), AComponent);
    if (it != FComponents.end())
        FComponents.erase(it);
    AComponent->FOwner = nullptr;
}

} // namespace vcl
