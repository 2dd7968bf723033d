// TKivExplorerBarStorage: a non-visual component that holds sections outside any bar.
// A bar that shows a storage registers itself with it; the storage never broadcasts.
#pragma once

#include "bar/KivBarBase.h"
#include "bar/KivBarSection.h"

#include <memory>

namespace kiv {

class TKivExplorerBarStorage : public TKivBarController {
    VCL_CLASS(TKivExplorerBarStorage, TKivBarController)
public:
    explicit TKivExplorerBarStorage(TComponent* AOwner);
    ~TKivExplorerBarStorage() override;

    TKivExplorerBarSections* Sections() const { return FSections.get(); }
    // Copies the given collection into the storage's own.
    void SetSections(TKivExplorerBarSections* Value) { FSections->Assign(Value); }

    // Removed image lists and actions reach every section of the storage.
    void Notification(TComponent* AComponent, vcl::TOperation Operation) override;

private:
    std::unique_ptr<TKivExplorerBarSections> FSections;
};

} // namespace kiv
