/*
 * Asks the X server for three named keyboard indicators and returns them together, or returns no
 * value when there is no X11 display to ask.
 */
#include "app/ui/LockKeyIndicators.h"

#include <QGuiApplication>

#ifdef ARMIVO_HAVE_X11
// The X11 headers come last: their macros would clash with Qt's names.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#endif

std::optional<LockKeyStates> ReadLockKeyStates() {
#ifdef ARMIVO_HAVE_X11
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) return std::nullopt;
    auto indicator = [display](const char* name) {
        // True means the atom is looked up but not created, so a name the server does not know
        // gives 0 and the key counts as off.
        Atom atom = XInternAtom(display, name, True);
        if (atom == 0) return false;
        Bool on = False;
        if (!XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr)) return false;
        return on != False;
    };
    LockKeyStates states;
    states.caps = indicator("Caps Lock");
    states.num = indicator("Num Lock");
    states.scroll = indicator("Scroll Lock");
    return states;
#else
    // An empty result differs from three false values, which would claim that the locks are off.
    return std::nullopt;
#endif
}
