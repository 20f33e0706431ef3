#pragma once
// The dialogs the commands of the main window's views run. The Qt dialogs
// implement it in ui/; tests script it.

#include <QString>

#include <array>

class ViewDialogPort {
public:
    virtual ~ViewDialogPort() = default;

    // The eleven price files, places 0 to 10: c, e, g, l, m, o, p, x, z, t, u.
    static constexpr int kPriceFilePlaces = 11;
    // The price-file choice TCheckCenaDialog1: true on OK with the ticks of
    // the places in `checked` (filled from the settings before the run).
    virtual bool runCheckCenaDialog(std::array<bool, kPriceFilePlaces>& checked) = 0;
    // The one-line input box TInputBoxDialog1: true on OK with the typed
    // text in `value` (given as its initial text). Unset: cancelled.
    virtual bool runInputBox(const QString& caption, const QString& prompt, QString& value)
    {
        (void)caption, (void)prompt, (void)value;
        return false;
    }
};
