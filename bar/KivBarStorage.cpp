// SPDX-License-Identifier: MIT
#include "bar/KivBarStorage.h"

namespace kiv {

using namespace vcl;

VCL_CLASS_IMPL(TKivExplorerBarStorage) {
    c.Collection("Sections", &TKivExplorerBarStorage::Sections, &TKivExplorerBarStorage::SetSections);
}

TKivExplorerBarStorage::TKivExplorerBarStorage(TComponent* AOwner)
    : TKivBarController(AOwner), FSections(std::make_unique<TKivExplorerBarSections>(this)) {}

// The sections go after the first phase of destruction, in which a bar showing the storage
// learned of its end and let go of them.
TKivExplorerBarStorage::~TKivExplorerBarStorage() {
    BeginDestroy();
    FSections.reset();
}

void TKivExplorerBarStorage::Notification(TComponent* AComponent, TOperation Operation) {
    if (Operation == opRemove && AComponent && FSections &&
        (AComponent->Is<TCustomImageList>() || AComponent->Is<TBasicAction>()))
        for (int i = 0; i < FSections->Count(); ++i)
            FSections->GetItems(i)->SectionNotification(AComponent, Operation);
    TKivBarController::Notification(AComponent, Operation);
}

void TKivExplorerBarStorage::ScaleTo(int PixelsPerInch) {
    if (PixelsPerInch <= 0 || PixelsPerInch == FPixelsPerInch) return;
    FSections->ScaleMetrics(PixelsPerInch, FPixelsPerInch);
    FPixelsPerInch = PixelsPerInch;
}

} // namespace kiv
