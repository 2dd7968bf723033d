// SPDX-License-Identifier: MIT
// Base classes of the library's non-visual components and owned sub-objects.
//
// Both batch changes with BeginUpdate/EndUpdate and hear of their sub-objects' changes
// through SubObjectChanged, which the owner binds to each sub-object's OnChange right
// after creating it and unbinds before freeing it.
#pragma once

#include "platform/rtl/Classes.h"

#include <cstdint>

namespace kiv {

using vcl::String;
using vcl::TComponent;
using vcl::TNotifyEvent;
using vcl::TObject;
using vcl::TPersistent;

// A non-visual component whose changes can be batched; its sub-objects report through
// SubObjectChanged.
class TKivCustomComponent : public TComponent {
    VCL_CLASS(TKivCustomComponent, TComponent)
public:
    explicit TKivCustomComponent(TComponent* AOwner);

    void BeginUpdate() { ++FUpdateCount; }
    // Counts down (never below 0); at 0, aValue asks for one Changed.
    void EndUpdate(bool aValue);
    bool IsUpdating() const { return FUpdateCount != 0; }

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent value) { FOnChange = std::move(value); }

    virtual void SubObjectChanged(TObject* Sender);
    virtual void Changed();

private:
    TNotifyEvent FOnChange;
    std::uint16_t FUpdateCount = 0;
};

// A sub-object owned by a component or control (a nested property) that reports changes
// through OnChange.
class TKivObject : public TPersistent {
    VCL_CLASS(TKivObject, TPersistent)
public:
    explicit TKivObject(TPersistent* Owner);

    TPersistent* Owner() const { return FOwner; }
    TPersistent* GetOwner() override { return FOwner; }

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent value) { FOnChange = std::move(value); }

    // A flag, not a counter: nested BeginUpdate calls do not nest, and the first
    // EndUpdate ends the batch.
    void BeginUpdate() { FUpdate = 1; }
    void EndUpdate(bool aValue);
    bool IsUpdating() const { return FUpdate != 0; }

    virtual void SubObjectChanged(TObject* Sender);
    virtual void Changed();
    // One-line summary of the settings; descendants describe themselves.
    virtual String GetSetStr() const { return String(); }

private:
    TPersistent* FOwner;
    TNotifyEvent FOnChange;
    std::uint8_t FUpdate = 0;
};

} // namespace kiv
