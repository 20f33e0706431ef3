#pragma once
// Small commands of the main window: the product code of the selected
// positions, the instruction on enlarged rates, the mandatory-attributes mode.

#include <QString>

#include <functional>

class TForm1;
class TForm1View;

class TForm1SmallCommands {
public:
    // The one-line input box: true on OK with the typed text in value.
    using InputBox = std::function<bool(const QString& caption, const QString& prompt, QString& value)>;

    TForm1SmallCommands(TForm1& form, TForm1View& view) : m_form(form), m_view(view) {}

    // "Внести код ОКП...": the typed code into every selected position (or the
    // current one) under one snapshot and one write guard. A code of anything
    // but digits is refused with a message. True when positions were written.
    bool KodOKPItem1Click(const InputBox& input);
    // Opens DOC/PTM_NCS_0.chm of the program folder.
    void UkrupDocItem1Click();
    // Keeps the mark as the menu item was left (a ticked item turns itself
    // over) in NB/ObyazatelAttributMode.
    void ObyazatelAttributModeItem1Click();
    // The first activation: the mark as kept.
    void ReadObyazatelAttributMode();

private:
    TForm1& m_form;
    TForm1View& m_view;
};
