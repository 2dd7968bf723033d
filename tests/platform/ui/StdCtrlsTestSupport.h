// SPDX-License-Identifier: MIT
// Shared by the standard controls' tests: a form fixture that pins the look (classic,
// system style) and restores it, the properties a control writes to its stored
// description, and an event log.
#pragma once

#include "platform/rtl/Writer.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/styles/StyleManager.h"
#include "platform/ui/themes/UxTheme.h"
#include "support/UiTestSupport.h"

#include <sstream>
#include <string>
#include <vector>

namespace vcl::test {

class TStdCtrlsTest : public TUiTest {
protected:
    void SetUp() override {
        TUiTest::SetUp();
        FThemes = VisualThemesAvailable();
        // The classic look unless a test asks for the theme: its colours are the system colours.
        SetVisualThemesAvailable(false);
        RegisterStdControlClasses();
        Log.clear();
    }
    void TearDown() override {
        TStyleManager::SetStyle("Windows");
        SetVisualThemesAvailable(FThemes);
        TUiTest::TearDown();
    }

    // A control of class T on the test form (made when there is none yet).
    template <class T> T* Make(const TRect& bounds, const char* name = nullptr) {
        if (!Form()) MakeForm();
        auto* c = new T(Form());
        if (name) c->SetName(name);
        c->SetParent(Form());
        c->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        Pump();
        return c;
    }

    // The colour of a pixel of the control, in its client coordinates.
    std::int64_t Pixel(TControl* c, int x, int y) {
        Pump();
        TPoint p = c->ClientToScreen(TPoint{x, y});
        HWND top = Form()->Handle();
        TRect wr;
        GetWindowRect(top, &wr);
        return SurfaceColor(top, p.X - wr.Left, p.Y - wr.Top);
    }

    // Moves to a point in the control's client coordinates.
    void MoveOver(TControl* c, int x, int y) { MoveToScreen(c->ClientToScreen(TPoint{x, y})); }
    void ClickOn(TControl* c, int x, int y) {
        MoveOver(c, x, y);
        Click();
    }

    std::vector<std::string> Log;
    void Note(const std::string& s) { Log.push_back(s); }
    std::string LogText() const {
        std::string out;
        for (const auto& s : Log)
            out += (out.empty() ? "" : " ") + s;
        return out;
    }

private:
    bool FThemes = true;
};

// The names of the properties a component writes in its block of a stored description
// (nested objects' blocks left out), in order.
inline std::vector<std::string> WrittenProperties(TComponent* Root, TComponent* Component) {
    String text = ComponentToText(Root);
    std::istringstream in(text);
    std::string line, header = "object " + Component->Name() + ": ";
    std::vector<std::string> names;
    bool inside = false;
    std::size_t indent = 0;
    int nested = 0;
    while (std::getline(in, line)) {
        std::size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        std::string body = line.substr(first);
        if (!inside) {
            if (body.rfind(header, 0) == 0) {
                inside = true;
                indent = first;
            }
            continue;
        }
        if (body.rfind("object ", 0) == 0) {
            ++nested;
            continue;
        }
        if (body == "end") {
            if (nested == 0 && first == indent) break;
            if (nested > 0) --nested;
            continue;
        }
        if (nested > 0 || first != indent + 2) continue;
        std::size_t eq = body.find(" =");
        if (eq != std::string::npos) names.push_back(body.substr(0, eq));
    }
    return names;
}

} // namespace vcl::test
