// Objects and components: ownership, names and the loading state.
#pragma once

#include "Properties.h"
#include "Types.h"

#include <string>
#include <vector>

namespace vcl {

class TComponent;
class TPropertyReader;
using TComponentProperties = TPropertyTable<TComponent>;

class TObject {
public:
    virtual ~TObject() = default;
    // Handles a control message by its constant; the base passes nothing on.
    virtual void Dispatch(TMessage& Message) { (void)Message; }
};

enum TComponentStateFlag : unsigned {
    csLoading = 1,
    csReading = 2,
    csDestroying = 4,
};

// A component owns the components created with it as owner and destroys them,
// last created first, when it is destroyed.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return FOwner; }
    const std::string& Name() const { return FName; }
    void SetName(const std::string& Value) { FName = Value; }

    unsigned ComponentState() const { return FComponentState; }
    bool IsLoading() const { return (FComponentState & csLoading) != 0; }
    void BeginLoading() { FComponentState |= csLoading | csReading; }
    // Ends the loading state and lets the component finish its set-up.
    virtual void Loaded() { FComponentState &= ~(csLoading | csReading); }

    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int Index) const { return FComponents.at(std::size_t(Index)); }
    TComponent* FindComponent(const std::string& AName) const;

    // The stored form binds controls to the fields and events to the methods
    // of the component it builds, by name. False or empty: no such name.
    virtual bool BindField(const std::string& AName, TComponent* AComponent) {
        (void)AName;
        (void)AComponent;
        return false;
    }
    virtual TNotifyEvent MethodAddress(const std::string& AName) const {
        (void)AName;
        return {};
    }

    // The properties a stored form may set on the component, by name: each
    // class that adds some overrides this with its own table.
    virtual const TComponentProperties& Properties() const;

    // Whether the component sits on a parent component (a control on its
    // container), and placing it there: false if Value cannot hold it.
    virtual bool HasParent() const { return false; }
    virtual bool SetParentComponent(TComponent* Value) {
        (void)Value;
        return false;
    }

    void InsertComponent(TComponent* AComponent);
    void RemoveComponent(TComponent* AComponent);

protected:
    void DestroyComponents();

private:
    TComponent* FOwner = nullptr;
    std::string FName;
    unsigned FComponentState = 0;
    std::vector<TComponent*> FComponents;
};

} // namespace vcl
