// SPDX-License-Identifier: MIT
// A listener in the bridge's place that writes down what it hears, one line per event:
// "focus NAME", "state NAME expanded=1", "children NAME", "name NAME", "gone NAME".
// Installed for its lifetime.
#pragma once

#include "platform/ui/accessibility/Accessible.h"

#include <string>
#include <vector>

namespace vcl::test {

class TAccessibilityRecorder : public TAccessibilityListener {
public:
    TAccessibilityRecorder() { SetAccessibilityListener(this); }
    ~TAccessibilityRecorder() override { SetAccessibilityListener(nullptr); }

    // As the bridge does for every object it hands out: from now on its end is heard.
    void See(TAccessible* Object) { Object->BridgeObject = this; }

    void Focused(TAccessible* Object) override {
        See(Object);
        Events.push_back("focus " + Object->Name());
    }
    void StateChanged(TAccessible* Object, TAccStates State, bool Value) override {
        See(Object);
        Events.push_back("state " + Object->Name() + " " + StateName(State) + "=" + (Value ? "1" : "0"));
    }
    void ChildrenChanged(TAccessible* Object) override { Events.push_back("children " + Object->Name()); }
    void NameChanged(TAccessible* Object) override { Events.push_back("name " + Object->Name()); }
    // The object is being destroyed: only what the base holds may be read.
    void Gone(TAccessible*) override { ++GoneCount; }

    std::string Text() const {
        std::string out;
        for (const std::string& e : Events)
            out += (out.empty() ? "" : "; ") + e;
        return out;
    }
    void Clear() {
        Events.clear();
        GoneCount = 0;
    }

    std::vector<std::string> Events;
    int GoneCount = 0;

private:
    static std::string StateName(TAccStates State) {
        switch (State) {
        case asExpanded:
            return "expanded";
        case asCollapsed:
            return "collapsed";
        case asFocused:
            return "focused";
        case asChecked:
            return "checked";
        default:
            return std::to_string(State);
        }
    }
};

} // namespace vcl::test
