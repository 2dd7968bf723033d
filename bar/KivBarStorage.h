// SPDX-License-Identifier: MIT
// TKivExplorerBarStorage: a non-visual component that holds sections outside any bar.
// A bar that shows a storage registers itself with it; the storage never broadcasts.
#pragma once

#include "bar/KivBarBase.h"
#include "bar/KivBarSection.h"

#include <memory>

namespace kiv {

// Sections kept outside any bar; a bar whose SectionStorage it is shows them.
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

    // The density its sections' metrics are for (96 until a bar showing them scales);
    // a bar at another density scales them to its own once.
    int PixelsPerInch() const { return FPixelsPerInch; }
    void ScaleTo(int PixelsPerInch);

private:
    std::unique_ptr<TKivExplorerBarSections> FSections;
    int FPixelsPerInch = 96;
};

} // namespace kiv
