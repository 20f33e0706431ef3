#pragma once
// What the position-editing commands hand to one opening of the record
// editor TAddResursDialog1 and what they read back from it. The commands
// prepare the setup without widgets; the editor's window layer shows the
// dialog with it (controls by their names) and fills the outcome.

#include "ground/CopyPasteState.h"
#include "ground/PositionRecords.h"
#include "ground/RegionState.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>
#include <vector>

struct PositionEditorSetup {
    bool EditMode = true;                 // edit the current row; off: create a position
    bool MandatoryMode = false;           // "Режим наличия обязательных атрибутов"
    QString Ded;                          // create mode: the contents node the position goes under
    PositionRecords::stNormativ Normativ; // the copy of the position record
    long double Accuracy = 0;             // ResCalcParamEdit1
    QList<CopyPasteState::stTSTP_ID> Selected;
    long double Prc1 = 0, Prc2 = 0; // the consumptions of н11 and н17
    // Control texts by control name, in order (a control the dialog lacks is passed over).
    std::vector<std::pair<QString, QString>> Texts;
    // Controls switched on or off by name.
    std::vector<std::pair<QString, bool>> Enabled;
    int Poryadok = -1; // PoryadokUpDown1; -1: not set

    // The text set for a control (empty when none).
    QString Text(const QString& control) const
    {
        QString t;
        for (const auto& [name, text] : Texts)
            if (name == control)
                t = text;
        return t;
    }
    void SetText(const QString& control, const QString& text) { Texts.emplace_back(control, text); }
};

struct PositionEditorOutcome {
    bool Accepted = false;     // closed with OK (the body saved)
    int Navigation = 0;        // 0 stop, 1 next, -1 previous, 2 another region
    RegionState::sRayon Rayon; // the region of the chosen tab (Navigation 2)
    int RayonIndex = 0;
    bool OglavlenieChanged = false;
    bool NameChanged = false;
    // The key the editor's save wrote; empty when it saved nothing.
    QByteArray SavedTip, Sbor, Tabl, Poz;
    // The upper panel as the editor was closed.
    QString Kod, Version, FguVersion, SourceKod, AlterKod, Poryadok, NumberPos, NumberExt, KodOKP;
    bool KodOKPChanged = false; // KodOKPEdit1 differs from the text it was opened with
};

class PositionEditorPort {
public:
    virtual ~PositionEditorPort() = default;
    // One modal opening of a fresh record editor.
    virtual PositionEditorOutcome RunPositionEditor(const PositionEditorSetup& setup) = 0;
};
