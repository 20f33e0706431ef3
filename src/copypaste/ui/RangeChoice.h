#pragma once
// The part both bulk dialogs over resource parts share: the range of
// collections (0 the current one, checked at first; 1 all) and the protocol
// switch, kept in the settings file under the dialog's range key and
// "MakeProtocol".

#include "core/WIniFile.h"
#include "platform/ui/Choice.h"
#include "platform/ui/Named.h"

#include <QCheckBox>
#include <QRadioButton>

namespace copypaste_ui {

inline void MakeRangeChoice(QWidget* dialog, QRadioButton*& current, QRadioButton*& all)
{
    current =
        ui::named(new QRadioButton(QStringLiteral("Заменять только в текущем сборнике")), "TekSbornikRadioButton1");
    current->setChecked(true);
    all = ui::named(new QRadioButton(QStringLiteral("Заменять во всех сборниках")), "AllSbornikRadioButton1");
    ui::Choice(dialog, {current, all});
}

inline int RangeOf(const QRadioButton* current)
{
    return current->isChecked() ? 0 : 1;
}

inline void ReadRangeAndProtocol(const QString& file, const QString& section, const QString& rangeKey,
                                 QRadioButton* current, QRadioButton* all, QCheckBox* protocol)
{
    WIniFile ini;
    int range = 0;
    bool makeProtocol = false;
    ini.ReadInteger(file, section, rangeKey, range);
    ini.ReadBool(file, section, QStringLiteral("MakeProtocol"), makeProtocol);
    (range == 0 ? current : all)->setChecked(true);
    protocol->setChecked(makeProtocol);
}

inline void WriteRangeAndProtocol(const QString& file, const QString& section, const QString& rangeKey, int range,
                                  bool makeProtocol)
{
    WIniFile ini;
    ini.WriteInteger(file, section, rangeKey, range);
    ini.WriteBool(file, section, QStringLiteral("MakeProtocol"), makeProtocol);
}

} // namespace copypaste_ui
