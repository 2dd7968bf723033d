// SPDX-License-Identifier: MIT
#include "demo/KivDemo.h"

#include "bar/KivBarStyleHook.h"
#include "core/KivApplication.h"
#include "core/KivDrawing.h"
#include "html/KivHTMLTables.h"
#include "platform/rtl/Actions.h"
#include "platform/ui/styles/StyleManager.h"

namespace kiv::demo {

// Brings up and tears down the state the demo shares across the program. InitializeDemo makes the
// registrations, CreateDemoModules then has Application build the globals Form1 and KivBarData,
// and FinalizeDemo destroys those two before it releases the blending entry points and the
// library's application object.
void RegisterDemoResources(); // generated from the descriptions (demo/CMakeLists.txt)

using namespace vcl;

void InitializeDemo() {
    KivApplication();
    LoadBlendingEntryPoints();
    KivHTMLRegisterControlClasses();
    KivRegisterExplorerBarStyleHook();
    // A function-local static is initialised once per process, so a second InitializeDemo does not
    // register the resources again.
    static const bool resources = (RegisterDemoResources(), true);
    (void)resources;
    TStyleManager::LoadStyleResources();
    RegisterActionClasses();
    RegisterGraphicsClasses();
    RegisterStdControlClasses();
    for (TClass cls : {TKivExplorerBar::StaticClass(), TKivExplorerBarStorage::StaticClass(),
                       TKivExplorerBarController::StaticClass(), TKivBarHTMLLabel::StaticClass(),
                       TForm1::StaticClass(), TKivBarData::StaticClass()})
        RegisterClass(cls);
}

TForm1* CreateDemoModules() {
    Application->CreateForm(Form1);
    Application->CreateForm(KivBarData);
    return Form1;
}

void FinalizeDemo() {
    // The modules go first: their bars and labels still talk to the library's objects.
    Application->DestroyComponents();
    // The objects died with DestroyComponents, so the globals are cleared rather than left
    // dangling.
    Form1 = nullptr;
    KivBarData = nullptr;
    FreeBlendingEntryPoints();
    FreeKivApplication();
}

} // namespace kiv::demo
