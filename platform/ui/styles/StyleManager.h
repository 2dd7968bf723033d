// SPDX-License-Identifier: MIT
// The style manager: the system style "Windows" and the custom styles loaded from style
// files, switching the whole program between them, and the style engine whose hooks draw
// and operate the non-client parts (border, window scroll bars) of windows in a custom
// style.
//
// Style files (extension .kivstyle; compiled in as resources of type "VCLSTYLE") are text:
// sections in brackets and "Key = Value" lines. Blank lines and lines beginning with ';'
// or '#' are ignored; names and keys are case-insensitive; a colour is #RRGGBB (red first,
// as on the web), "none", or mix(C1, C2, P): P percent of C2 in C1.
//
//   [Style]
//   Name = Carbon Dark            ; required, unique among the loaded styles
//   Kind = Dark                   ; required: Dark or Light
//   Author = ..., AuthorEMail = ..., AuthorURL = ..., Version = ...   (optional)
//
//   [SysColors]                   ; the style's system colours, by the colour's name;
//   clBtnFace = #2D2D30           ; those left out keep the platform's defaults
//
//   [StyleColors]                 ; TStyleColor values: scWindow = #252526 ...
//   [FontColors]                  ; TStyleFont values: sfWindowTextNormal = #F1F1F1 ...
//
//   [Element Button.Push]         ; one section per element (names below)
//   Radius = 3                    ; corner radius of rounded elements, in pixels
//   Normal = fill #3C3C3C #333337, border #555555, text #F1F1F1
//   Hot = fill #505050, border #007ACC, text #FFFFFF
//
// A state line lists comma-separated items: "fill C [C2]" (the face; C2 ends a gradient
// whose direction is the element's), "border C", "text C" (text and glyphs). The states
// are Normal, Hot, Pressed, Disabled, Focused and Selected; a state left out looks like
// Normal. The elements: ExplorerBar.Background, ExplorerBar.Header, ExplorerBar.Group,
// ExplorerBar.Button, ExplorerBar.SpecialHeader, ExplorerBar.SpecialGroup, Button.Push,
// Button.CheckBox, Button.Radio, Button.GroupBox, ScrollBar.Arrow, ScrollBar.Thumb,
// ScrollBar.Track, ScrollBar.SizeBox, Edit, ComboBox, ComboBox.Button, ListBox,
// ListBox.Item, TreeView.Item, TreeView.Glyph, Header.Item, StatusBar, ToolTip, Tab.Item,
// Tab.Pane, Progress.Bar, Progress.Chunk, TrackBar.Track, TrackBar.Thumb, Spin.Button,
// ToolBar.Button, Menu.Bar, Menu.Item, Menu.Popup, Window.Caption, Window.Frame,
// Window.Button, TextLabel. An element the file leaves out is drawn in colours derived
// from the style's colours (the description platform/ui/styles/Derived.kivlook, compiled
// in); its element colours are then not defined (GetElementColor answers false), as the
// platform's styles do.
//
// The element sections are read by the look reader (platform/ui/themes/LookReader.h),
// which reads the built-in theme's own look (Builtin.kivlook) too.
//
// A file that breaks these rules raises ECustomStyleException naming the file, the line
// and what is wrong.
#pragma once

#include "platform/graphics/Colors.h"
#include "platform/rtl/Object.h"
#include "platform/ui/themes/Themes.h"
#include "platform/ui/window/ScrollBarModel.h"

#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace vcl {

class TWinControl;
class TStyleHook;
class TLookPalette;

VCL_DECLARE_EXCEPTION(ECustomStyleException, Exception);
VCL_DECLARE_EXCEPTION(EDuplicateStyleException, ECustomStyleException);
VCL_DECLARE_EXCEPTION(EStyleEngineException, Exception);

namespace msg {
inline constexpr const char* SStyleNotFound = "Style '%s' not found";
inline constexpr const char* SStyleRegisterError = "Style '%s' already registered";
inline constexpr const char* SStyleFileError = "%s(%d): %s";
inline constexpr const char* SStyleHookClassRegistered =
    "Style hook class '%s' is already registered for '%s'";
inline constexpr const char* SStyleHookClassNotRegistered =
    "Style hook class '%s' is not registered for '%s'";
} // namespace msg

inline constexpr const char* RT_VCLSTYLE = "VCLSTYLE";

struct TStyleInfo {
    String Name;
    String Author;
    String AuthorEMail;
    String AuthorURL;
    String Version;
};

// ---- Custom styles ------------------------------------------------------------------------------

// The style services of a loaded style file.
class TCustomStyle : public TCustomStyleServices {
public:
    ~TCustomStyle() override;

    String Name() const override { return FInfo.Name; }
    bool Available() const override { return true; }
    bool Enabled() const override { return true; }
    bool IsSystemStyle() const override { return false; }
    const TStyleInfo& Info() const { return FInfo; }
    bool IsDark() const { return FDark; }
    // The system colour table the style brings.
    const TSysColorTable& SysColors() const { return FSysColors; }

    bool DrawElement(HDC DC, const TThemedElementDetails& Details, const TRect& R,
                     const TRect* ClipRect = nullptr) override;
    bool GetElementColor(const TThemedElementDetails& Details, TElementColor ElementColor,
                         TColor& Color) override;
    bool HasTransparentParts(const TThemedElementDetails& Details) override;
    TColor GetStyleColor(TStyleColor Color) override { return FStyleColors[Color]; }
    TColor GetStyleFontColor(TStyleFont Font) override { return FFontColors[Font]; }
    TColor GetSystemColor(TColor Color) override;

    // Reads a style file's text; SourceName names it in errors.
    static std::unique_ptr<TCustomStyle> Parse(std::string_view Text, const String& SourceName);
    // The Name of a style file's [Style] section, found without reading the rest; empty
    // when there is none. For a file that Parse accepts it is the style's Name.
    static String ReadName(std::string_view Text);

private:
    TCustomStyle();

    TStyleInfo FInfo;
    bool FDark = false;
    TSysColorTable FSysColors{};
    std::array<TColor, StyleColorCount> FStyleColors{};
    std::array<TColor, StyleFontCount> FFontColors{};
    std::unique_ptr<TLookPalette> FDefined; // what the file sets
    std::unique_ptr<TLookPalette> FLook;    // the file's colours completed from the style colours

    friend class TStyleFileReader;
};

// ---- Style hooks -----------------------------------------------------------------------------

// A hook class: its name and how to make a hook for a control.
struct TStyleHookClassInfo {
    String Name;
    std::function<std::unique_ptr<TStyleHook>(TWinControl*)> Create;
};
using TStyleHookClass = const TStyleHookClassInfo*;

template <class THook> TStyleHookClass StyleHookClass(const char* name) {
    static const TStyleHookClassInfo info{name, [](TWinControl* c) { return std::make_unique<THook>(c); }};
    return &info;
}

// Sees a window's messages before the control does while a custom style is active. The
// style engine makes the hook when it first meets the control's window in a custom style
// and frees it when the window goes or the system style returns.
class TStyleHook {
public:
    explicit TStyleHook(TWinControl* AControl);
    TStyleHook(const TStyleHook&) = delete;
    TStyleHook& operator=(const TStyleHook&) = delete;
    virtual ~TStyleHook();

    TWinControl* Control() const { return FControl; }
    HWND Handle() const { return FHandle; }
    // True when the hook handled the message (its Result set); the control then does not
    // see it.
    virtual bool HandleMessage(TMessage& Message);

protected:
    // The window procedure the hook sits in front of.
    LRESULT CallDefaultProc(TMessage& Message);
    // Paints the window's non-client area (border and scroll bars) into a window DC.
    virtual void PaintNC(HDC DC);
    void InvalidateNC();
    TCustomStyleServices* StyleServices() const;

private:
    friend class TCustomStyleEngine;
    friend struct TStyleHookAccess;
    TWinControl* FControl;
    HWND FHandle;
    std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)> FDefaultProc;
    bool FRetired = false; // left in the procedure chain after the style changed, inert
};

// Draws the window's border and scroll bars in the style and operates the scroll bars
// itself: arrows and track clicks with auto-repeat, thumb dragging, hot tracking.
class TScrollingStyleHook : public TStyleHook {
public:
    explicit TScrollingStyleHook(TWinControl* AControl);
    ~TScrollingStyleHook() override;

    bool HandleMessage(TMessage& Message) override;

protected:
    void PaintNC(HDC DC) override;
    void PaintScrollBar(HDC DC, int Bar);
    void PaintBorder(HDC DC);

private:
    struct TGeometry : TScrollBarLayout {
        TRect Rect; // window coordinates
        bool Vertical = true;
        TScrollBarValues Values;
    };
    TGeometry Geometry(int Bar) const;
    int PartAt(const TGeometry& g, TPoint window) const;
    TPoint ScreenToWindow(TPoint screen) const;
    void SendScroll(int Bar, WORD Code, int Pos);
    void StartTracking(int Bar, TPoint screen);
    void TrackMouse(TPoint screen);
    void StopTracking(bool notify);
    void SetHot(int Bar, int Part);

    int FTrackBar = -1; // SB_VERT / SB_HORZ while the mouse is held on a bar
    int FTrackPart = spNone;
    bool FOverPart = false;
    int FDragOffset = 0;
    int FTrackPos = 0;
    int FHotBar = -1;
    int FHotPart = spNone;
    bool FTimer = false;
};

// The registry of hook classes and the hooks of the windows.
class TCustomStyleEngine {
public:
    static void RegisterStyleHook(TClass ControlClass, TStyleHookClass HookClass);
    static void UnRegisterStyleHook(TClass ControlClass, TStyleHookClass HookClass);
    template <class TControlT, class THookT> static void RegisterStyleHook(const char* hookName) {
        RegisterStyleHook(TControlT::StaticClass(), StyleHookClass<THookT>(hookName));
    }
    template <class TControlT, class THookT> static void UnRegisterStyleHook(const char* hookName) {
        UnRegisterStyleHook(TControlT::StaticClass(), StyleHookClass<THookT>(hookName));
    }
    // The hook class for a control class: its own registration or its nearest ancestor's.
    static TStyleHookClass FindStyleHookClass(TClass ControlClass);

    // The hook of a window (made now if a custom style is active and the control's class
    // has one), or null. A hook sits in front of the window's procedure.
    static TStyleHook* StyleHookOf(HWND Handle);
    // Paints the window's non-client area through its hook, making the hook first when
    // the window has none yet; false when the window gets no hook. The window manager asks
    // this before it paints a frame itself, which hooks windows made after a style change.
    static bool PaintNonClient(HWND Handle, HDC DC);

    // Makes or frees the hooks of every window after a style change.
    static void StyleChanged();
};

// ---- The style manager ---------------------------------------------------------------------------

class TStyleManager {
public:
    // "Windows" first, then the loaded styles in load order.
    static std::vector<String> StyleNames();
    // The style of that name (case-insensitive), or null. A style loaded from the
    // resources is read here when first asked for; a malformed one then raises
    // ECustomStyleException naming the resource and the line, and is unloaded.
    static TCustomStyleServices* Style(const String& Name);
    static TCustomStyleServices* SystemStyle();
    static TCustomStyleServices* ActiveStyle();
    static bool IsCustomStyleActive();

    // Makes the style active: the system colours follow it, every top-level window
    // receives CM_STYLECHANGED (a form passes it on to all its controls) and every window
    // repaints, frame and children included. Switching
    // to the active style does nothing. ECustomStyleException for an unknown name.
    static void SetStyle(const String& Name);
    static void SetStyle(TCustomStyleServices* Style);
    static bool TrySetStyle(const String& Name);

    // Loads and registers a style without activating it. EFOpenError when the file cannot
    // be read, ECustomStyleException for a malformed file, EDuplicateStyleException for a
    // name already loaded.
    static TCustomStyleServices* LoadFromFile(const String& FileName);
    // A resource of type "VCLSTYLE" (or ResourceType); EResNotFound when there is none.
    static TCustomStyleServices* LoadFromResource(const String& ResourceName);
    static TCustomStyleServices* LoadFromResource(const String& ResourceName, const String& ResourceType);
    // Loads every resource of type "VCLSTYLE" (the styles shipped with the library and
    // any the program embeds) whose style is not loaded yet, in resource-name order, as
    // the platform's style manager registers a program's styles. Returns how many it added.
    // Only each style's name is read now (a text without one is read in full and reports
    // its fault); the rest when the style is first asked for (Style, SetStyle).
    static int LoadStyleResources();
    // A style file's text; SourceName names it in errors.
    static TCustomStyleServices* LoadFromText(std::string_view Text, const String& SourceName);
    // Unloads a loaded style; the system style becomes active when it was the active one.
    static void UnRegisterStyle(TCustomStyleServices* Style);

    static bool IsValidStyle(const String& FileName);
    static bool IsValidStyle(const String& FileName, TStyleInfo& StyleInfo);

    static TCustomStyleEngine* Engine();
};

} // namespace vcl
