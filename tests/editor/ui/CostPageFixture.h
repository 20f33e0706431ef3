#pragma once
// The position editor on the demo base G for the tests of its cost pages:
// the editor run through the modal runner on a position of a price kind,
// the price rows read back and compared.

#include "editor/TForm1EditNormativ.h"
#include "editor/ui/PositionEditorDialogs.h"
#include "editor/ui/TAddResursDialog1.h"

#include "basefiles/TForm1Normativ.h"
#include "edits/EditingFixture.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"
#include "platform/ui/DialogRunner.h"
#include "positions/TForm1PozNames.h"
#include "regions/model/RayonFields.h"
#include "support/EditorPortsOf.h"
#include "support/FailEachWrite.h"
#include "support/KnigaPortsOf.h"
#include "support/NoticeRecorder.h"
#include "support/ScriptedProtocols.h"

#include <QComboBox>
#include <QPushButton>

namespace cost_pages_test {

using Script = std::function<int(TAddResursDialog1&)>;

// The change stamp every save of the position editor puts on the position's row.
inline const QList<QByteArray> kChangeStamp = {"DATETIME", "USERNAME", "EMAIL"};

class CostPageFixture : public testing_support::EditingFixture {
protected:
    void SetUp() override
    {
        EditingFixture::SetUp();
        ui::installDialogs(&runner);
        handAids({});
        runner.onUnexpected = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
        make('G');
        world->keep(std::make_unique<testing_support::NoticeRecorder>(part<MainWindowState>().Base, undo));
    }
    // The editor opens with these dialogs of other subsystems (none by default).
    void handAids(const PositionEditorAids& aids)
    {
        aids_ = aids;
        dialogs_ = std::make_unique<PositionEditorDialogs>(*form, view, nullptr, editorPorts(), aids_);
    }
    // The editor opens with this pricing or resource chooser (the world's by default).
    void handPricing(Pricing& pricing)
    {
        pricing_ = &pricing;
        handAids(aids_);
    }
    void handChooser(ResursChooser& chooser)
    {
        chooser_ = &chooser;
        handAids(aids_);
    }
    // The record editor's ports of the world, with the fixture's protocols.
    EditorPorts editorPorts()
    {
        const EditorPorts world = testing_support::EditorPortsOf(*form, protocols);
        return {pricing_ ? *pricing_ : world.pricing, protocols, chooser_ ? *chooser_ : world.resources,
                world.navigator};
    }
    testing_support::RecordingProtocols protocols;
    PositionEditorAids aids_;
    Pricing* pricing_ = nullptr;
    ResursChooser* chooser_ = nullptr;
    void TearDown() override
    {
        EXPECT_EQ(runner.pending(), 0) << "an editor expected was not opened";
        ui::installDialogs(nullptr);
        EditingFixture::TearDown();
    }

    // Opens the collection of a price kind on its first position of that kind.
    const basegen::Position& openOn(char priceKind)
    {
        const int sbornik = collectionOfKind(priceKind);
        EXPECT_GE(sbornik, 0);
        if (!baseOpen())
            openCollection(sbornik);
        const basegen::Collection& c = plan.collections[sbornik];
        for (const basegen::Position& p : plan.positions)
            if (p.priceKind == priceKind && p.key.left(4) == c.tip + c.sbor) {
                goToPosition(p.key);
                return p;
            }
        ADD_FAILURE() << "no position of kind " << priceKind;
        return plan.positions.front();
    }

    // Every row of a position: field -> values in ROST order.
    QList<QByteArray> fieldOfRows(const QByteArray& key, const char* field)
    {
        dbf::Table& t = *part<MainWindowState>().O_POZ_Table2;
        TagScope tag(t, QStringLiteral("TSTPR_IND"));
        const QList<QByteArray> k = {key.left(1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3)};
        t.SetRange(k, k);
        QList<QByteArray> values;
        for (t.First(); !t.Eof(); t.Next())
            values << t.FieldByName(field).AsString();
        t.CancelRange();
        return values;
    }

    void expectEditor(Script script)
    {
        runner.expect(QStringLiteral("TAddResursDialog1"), [script](QDialog& d) {
            auto& editor = static_cast<TAddResursDialog1&>(d);
            editor.FormActivate();
            return script(editor);
        });
    }
    static int accept(TAddResursDialog1& d)
    {
        d.OkButton1->click();
        return d.result();
    }
    bool edit()
    {
        bool contents = false, prefix = false;
        return TForm1EditNormativ(*form, view, *dialogs_, testing_support::KnigaPortsOf(*form))
            .EditNormativ(contents, prefix);
    }

    dbf::Table& priceFile(char kind) { return *TForm1Normativ(*form).PriceTable(kind); }
    QByteArray priceFileBytes(char kind) { return bytesOf(priceFile(kind).FilePath()); }
    testing_support::FileBytes baseFiles()
    {
        QDir base = QFileInfo(part<MainWindowState>().O_POZ_Table2->FilePath()).dir();
        base.cdUp();
        return dbfFilesUnder(base.path());
    }
    // A number of the position's price row (the region's field when regional).
    long double stored(char kind, const QByteArray& key, const QByteArray& stem, bool regional)
    {
        dbf::Table& t = priceFile(kind);
        TagScope tag(t, QStringLiteral("TSTP_IND"));
        EXPECT_TRUE(t.FindKey({key.left(1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3)}));
        const QByteArray field = regional ? prices::RegionFieldName(part<RegionState>().CurRayon, stem) : stem;
        return TForm1Normativ(*form).ReadFloatField(t, QLatin1String(field), true);
    }
    QString storedText(char kind, const QByteArray& key, const char* field)
    {
        dbf::Table& t = priceFile(kind);
        TagScope tag(t, QStringLiteral("TSTP_IND"));
        EXPECT_TRUE(t.FindKey({key.left(1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3)}));
        return CodePage::fromOem(t.FieldByName(field).AsString()).trimmed();
    }
    // The first material whose unit is named so; empty when none.
    QString materialOfUnit(const QString& unit)
    {
        for (const basegen::Position& p : plan.positions)
            if (p.priceKind == 'c' && TForm1PozNames(*form).GetEdIzmPoz(
                                          {p.key.left(1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3)}) == unit)
                return p.code;
        return {};
    }
    static void selectUnit(QComboBox* box, const QString& unit)
    {
        const int i = box->findText(unit, Qt::MatchExactly | Qt::MatchCaseSensitive);
        QStringList all;
        for (int k = 0; k < box->count(); ++k)
            all << box->itemText(k);
        ASSERT_GE(i, 0) << unit.toStdString() << " of " << all.join(u'|').toStdString();
        box->setCurrentIndex(i);
    }

    // The first offset at which two tables differ past the date of their
    // last change (header bytes 1 to 3); -1 when equal.
    static qsizetype firstDifference(const QByteArray& a, const QByteArray& b)
    {
        if (a.mid(4) == b.mid(4) && a.left(1) == b.left(1))
            return -1;
        qsizetype i = 4;
        while (i < a.size() && i < b.size() && a[i] == b[i])
            ++i;
        return i;
    }

    ui::ScriptedDialogs runner;
    std::unique_ptr<PositionEditorDialogs> dialogs_;
    QStringList undo;
};

} // namespace cost_pages_test
