// SPDX-License-Identifier: MIT
// Small controls for the control tests: they record what reaches their virtual
// operations and paint themselves in their Color.
#pragma once

#include "support/UiTestSupport.h"

#include <string>
#include <vector>

namespace vcl::test {

// Every control appends "<Name>.<Event>" here.
inline std::vector<std::string>& EventLog() {
    // The static sits inside an inline function, so every source file that includes this header
    // shares one log. Nothing here empties it: a test that wants only its own events clears it
    // through the returned reference.
    static std::vector<std::string> log;
    return log;
}
inline void LogEvent(const TComponent* c, const std::string& what) {
    EventLog().push_back(c->Name() + "." + what);
}
// Returns the events of one control in the order they were logged, with the name cut off. The dot
// is part of the prefix, so asking for "A" skips "AB.Click", while "A.KeyDown 65" comes back as
// "KeyDown 65".
inline std::vector<std::string> EventsOf(const std::string& name) {
    std::vector<std::string> out;
    for (const auto& e : EventLog())
        if (e.rfind(name + ".", 0) == 0) out.push_back(e.substr(name.size() + 1));
    return out;
}

template <class Base> class TRecording : public Base {
public:
    using Base::Base;
    int Paints = 0;
    // Only MouseDown sets this; LastPos also follows MouseUp and MouseMove.
    TShiftState LastShift;
    TPoint LastPos;
    int Resizes = 0;

    void Dispatch(TMessage& m) override {
        // Enter and leave messages with a non-zero LParam still go on to Base, but leave no entry.
        if (m.Msg == CM_MOUSEENTER && m.LParam == 0) LogEvent(this, "Enter");
        if (m.Msg == CM_MOUSELEAVE && m.LParam == 0) LogEvent(this, "Leave");
        Base::Dispatch(m);
    }

protected:
    void Paint() override {
        ++Paints;
        this->Canvas()->Brush()->SetColor(this->Color());
        // Large enough to cover a control of up to 1000 pixels a side without asking for its size.
        this->Canvas()->FillRect(TRect{-1000, -1000, 1000, 1000});
    }
    void MouseDown(TMouseButton b, TShiftState s, int x, int y) override {
        LastShift = s;
        LastPos = TPoint{x, y};
        // A press with ssDouble in its shift state is logged as "DownDouble" in place of "Down",
        // not in addition to it.
        LogEvent(this, s.Contains(ssDouble) ? "DownDouble" : "Down");
        Base::MouseDown(b, s, x, y);
    }
    void MouseUp(TMouseButton b, TShiftState s, int x, int y) override {
        LastPos = TPoint{x, y};
        LogEvent(this, "Up");
        Base::MouseUp(b, s, x, y);
    }
    void MouseMove(TShiftState s, int x, int y) override {
        LastPos = TPoint{x, y};
        LogEvent(this, "Move");
        Base::MouseMove(s, x, y);
    }
    void Click() override {
        LogEvent(this, "Click");
        Base::Click();
    }
    void DblClick() override {
        LogEvent(this, "DblClick");
        Base::DblClick();
    }
    void Resize() override {
        // Counted but not logged, so changes of size don't show up between the events a test
        // compares.
        ++Resizes;
        Base::Resize();
    }
};

class TTestControl : public TRecording<TCustomControl> {
    VCL_CLASS(TTestControl, TRecording<TCustomControl>)
public:
    explicit TTestControl(TComponent* AOwner) : TRecording<TCustomControl>(AOwner) {
        FControlStyle += csAcceptsControls;
        SetBounds(0, 0, 50, 50);
    }
    // Replaces the whole set, so csAcceptsControls from the constructor is lost unless s contains
    // it.
    void SetStyle(TControlStyle s) { FControlStyle = s; }
    // Extra window styles for CreateParams.
    DWORD ExtraStyle = 0;
    DWORD ExtraExStyle = 0;

protected:
    void CreateParams(TCreateParams& p) override {
        TRecording<TCustomControl>::CreateParams(p);
        // Or-ed in after the base has filled p, so the extra bits add to its styles. CreateParams
        // is the only reader: set the fields before the window is created.
        p.Style |= ExtraStyle;
        p.ExStyle |= ExtraExStyle;
    }
    void KeyDown(WORD& Key, TShiftState Shift) override {
        // Logged before the base call, which gets Key by reference and could change it.
        LogEvent(this, "KeyDown " + std::to_string(Key));
        TRecording<TCustomControl>::KeyDown(Key, Shift);
    }
    void KeyPress(char32_t& Key) override {
        // The cast keeps a single byte, which is enough for ASCII: 'a' is logged as "KeyPress a".
        LogEvent(this, std::string("KeyPress ") + static_cast<char>(Key));
        TRecording<TCustomControl>::KeyPress(Key);
    }
    void KeyUp(WORD& Key, TShiftState Shift) override {
        LogEvent(this, "KeyUp " + std::to_string(Key));
        TRecording<TCustomControl>::KeyUp(Key, Shift);
    }
    void DoEnter() override {
        LogEvent(this, "DoEnter");
        TRecording<TCustomControl>::DoEnter();
    }
    void DoExit() override {
        LogEvent(this, "DoExit");
        TRecording<TCustomControl>::DoExit();
    }
};

class TTestGraphic : public TRecording<TGraphicControl> {
    VCL_CLASS(TTestGraphic, TRecording<TGraphicControl>)
public:
    explicit TTestGraphic(TComponent* AOwner) : TRecording<TGraphicControl>(AOwner) {
        SetBounds(0, 0, 20, 20);
    }
    void SetStyle(TControlStyle s) { FControlStyle = s; }
};

// Registers the test classes for stored descriptions (once).
void RegisterTestControls();

} // namespace vcl::test
