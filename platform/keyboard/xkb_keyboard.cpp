/*
 * Finds which keyboard group of an X display is Hebrew and which is not, then switches between the
 * two and reads or flips the lock keys. xkbKeyboard reads the group count, the symbols name and
 * the group names once; hebrewGroup and otherGroup turn them into two group numbers, which the
 * returned keyboard keeps with the display. Group numbers count from 0 here, while the symbols
 * name counts from 1. A layout change on the display after that is not picked up by an existing
 * keyboard.
 */
#include "keyboard/xkb_keyboard.h"

#include "keyboard/virtual_keys.h"

#include <QGuiApplication>
#include <qguiapplication_platform.h>

#include <X11/XKBlib.h>
#include <X11/keysym.h>

namespace veltra::keyboard {
namespace {

// Xlib allocates the name, so it is copied into a QString and released with XFree.
QString atomName(Display* display, Atom atom) {
    if (atom == None)
        return QString();
    char* name = XGetAtomName(display, atom);
    if (!name)
        return QString();
    const QString text = QString::fromUtf8(name);
    XFree(name);
    return text;
}

// Either list may be shorter than the group number, so each is checked for its own length. The
// layout must be exactly "il", while a group name only has to contain "Hebrew".
bool isHebrew(const QStringList& layouts, const QStringList& names, int group) {
    return (group < layouts.size() && layouts[group] == QLatin1String("il")) ||
           (group < names.size() && names[group].contains(QLatin1String("Hebrew"), Qt::CaseInsensitive));
}

class DisplayKeyboard : public PlatformKeyboard {
public:
    DisplayKeyboard(Display* display, int hebrew, int other) : display_(display), hebrew_(hebrew), other_(other) {}

    bool hasHebrew() const override { return hebrew_ >= 0; }

    void switchLanguage(bool hebrew) override {
        const int group = hebrew ? hebrew_ : other_;
        // -1 means the display has no such group, and the current one stays.
        if (group < 0)
            return;
        XkbLockGroup(display_, XkbUseCoreKbd, unsigned(group));
        // Applied before the next key is typed.
        XSync(display_, False);
    }

    std::optional<bool> lockKeyState(int virtualKey) const override {
        const unsigned mask = modifierOf(virtualKey);
        XkbStateRec state;
        if (mask == 0 || XkbGetState(display_, XkbUseCoreKbd, &state) != Success)
            return std::nullopt;
        // Only locked modifiers count: one that is merely held down does not read as on.
        return (state.locked_mods & mask) != 0;
    }

    bool toggleLockKey(int virtualKey) override {
        const std::optional<bool> on = lockKeyState(virtualKey);
        if (!on)
            return false;
        const unsigned mask = modifierOf(virtualKey);
        // The mask picks the modifiers to change and the last argument their new state, so the
        // other locks stay as they are.
        XkbLockModifiers(display_, XkbUseCoreKbd, mask, *on ? 0 : mask);
        XSync(display_, False);
        return true;
    }

private:
    // The modifier a lock key locks; 0 when it locks none (Scroll Lock, as
    // a rule).
    unsigned modifierOf(int virtualKey) const {
        switch (virtualKey) {
        // Caps Lock has a fixed modifier in X; the other two sit wherever the key map puts them,
        // so they are looked up.
        case vk::Capital: return LockMask;
        case vk::NumLock: return XkbKeysymToModifiers(display_, XK_Num_Lock);
        case vk::Scroll: return XkbKeysymToModifiers(display_, XK_Scroll_Lock);
        default: return 0;
        }
    }

    Display* display_;
    int hebrew_;
    int other_;
};

} // namespace

// With "pc+us+il:2+inet(evdev)" and 2 groups, "pc" is passed over, "us" becomes group 1, "il"
// group 2, and "inet" is dropped because group 1 is already seen.
QStringList groupLayouts(const QString& symbolsName, int groupCount) {
    QStringList layouts(qMax(groupCount, 0));
    bool firstSeen = false;
    const QStringList parts = symbolsName.split(QLatin1Char('+'), Qt::SkipEmptyParts);
    for (QString part : parts) {
        int group = 0;
        const qsizetype colon = part.indexOf(QLatin1Char(':'));
        if (colon >= 0) {
            group = part.mid(colon + 1).toInt();
            part.truncate(colon);
        }
        // The variant is cut before the comparison with "pc" below, so "pc(pc105)" is still taken
        // as the base.
        const qsizetype paren = part.indexOf(QLatin1Char('('));
        if (paren >= 0)
            part.truncate(paren);
        // The first part after the base ("pc") without a group number is
        // the layout of group 1; such parts after it are options.
        if (colon < 0 && !firstSeen && part != QLatin1String("pc"))
            group = 1;
        if (group == 1)
            firstSeen = true;
        // The first part that names a group wins. Group 0, which toInt also gives for a number it
        // cannot read, and groups past the count are dropped.
        if (group >= 1 && group <= layouts.size() && layouts[group - 1].isEmpty())
            layouts[group - 1] = part;
    }
    return layouts;
}

int hebrewGroup(const QStringList& layouts, const QStringList& groupNames) {
    // The longer list sets the range, so a group known only by its name is still looked at.
    const qsizetype groups = qMax(layouts.size(), groupNames.size());
    for (int g = 0; g < groups; ++g)
        if (isHebrew(layouts, groupNames, g))
            return g;
    return -1;
}

int otherGroup(const QStringList& layouts, const QStringList& groupNames) {
    const qsizetype groups = qMax(layouts.size(), groupNames.size());
    // A group with neither a layout nor a name counts as not Hebrew.
    for (int g = 0; g < groups; ++g)
        if (!isHebrew(layouts, groupNames, g))
            return g;
    return -1;
}

std::unique_ptr<PlatformKeyboard> xkbKeyboard(Display* display) {
    if (!display)
        return nullptr;
    int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!XkbQueryExtension(display, &opcode, &event, &error, &major, &minor))
        return nullptr;
    XkbDescPtr desc = XkbAllocKeyboard();
    if (!desc)
        return nullptr;
    // The two requests below take the device from the description.
    desc->device_spec = XkbUseCoreKbd;
    QStringList layouts, names;
    if (XkbGetControls(display, XkbGroupsWrapMask, desc) == Success &&
        XkbGetNames(display, XkbSymbolsNameMask | XkbGroupNamesMask, desc) == Success && desc->ctrls &&
        desc->names) {
        const int groups = desc->ctrls->num_groups;
        layouts = groupLayouts(atomName(display, desc->names->symbols), groups);
        for (int g = 0; g < groups && g < XkbNumKbdGroups; ++g)
            names.append(atomName(display, desc->names->groups[g]));
    }
    // True frees the description with all its parts; the texts were copied out before.
    XkbFreeKeyboard(desc, 0, True);
    // When the queries fail both lists are empty and both groups are -1: the language switch does
    // nothing, but the lock keys can still be used.
    return std::make_unique<DisplayKeyboard>(display, hebrewGroup(layouts, names), otherGroup(layouts, names));
}

std::unique_ptr<PlatformKeyboard> applicationPlatformKeyboard() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    // The display is Qt's own connection, so the keyboard must not be used after the application
    // object is gone.
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? xkbKeyboard(x11->display()) : nullptr;
}

} // namespace veltra::keyboard
