/*
 * Builds the dialog for releasing unit-price collections on top of VypuskParamsDialog, adding the
 * one-file-per-collection option, two С1 filters and a hidden group of table-name boxes.
 * SetBaseParams has to come before Execute, because FormActivate reads the settings file it names
 * and the kind decides whether the table-name boxes are fixed. Connected toggles lead back to
 * UpdateControls, which applies the shared enabling rules and then its own. OK collects the
 * controls through Params and writes them, while the contents choice stays in m_choice for the
 * caller to fetch.
 */
#include "reports/library/ui/TVypuskEdNormaDialog1.h"

#include "core/WResurs.h"
#include "platform/base/CodePage.h"
#include "platform/ui/MessageService.h"
#include "reports/library/ui/DialogRows.h"

#include <QEvent>
#include <QGroupBox>
#include <QVBoxLayout>

using namespace dialog_rows;

TVypuskEdNormaDialog1::TVypuskEdNormaDialog1(QWidget* owner)
    : VypuskParamsDialog(owner, QStringLiteral("TVypuskEdNormaDialog1"),
                         QStringLiteral("Параметры выпуска единичных расценок"))
{
    auto* layout = new QVBoxLayout(this);

    auto* oglavl = new QGroupBox(QStringLiteral("Оглавление"), this);
    auto* ol = new QVBoxLayout(oglavl);
    // The make calls fill the base class pointers, so they must precede the inRow calls that copy
    // those pointers into a row.
    makeContentsButton(oglavl);
    makePrintOglavl(oglavl);
    MoreReportsCheckBox1 = new QCheckBox(QStringLiteral("Печатать каждый сборник"), oglavl);
    MoreReportsLabel1 = new QLabel(QStringLiteral("в отдельный файл"), oglavl);
    // A QLabel has no clicked signal, so eventFilter watches this one and passes a mouse release
    // on to the box beside it.
    MoreReportsLabel1->installEventFilter(this);
    inRow(ol, {OglavlSpeedButton1, OglavlenieNamePanel1});
    inRow(ol, {PrintOglavlCheckBox1});
    inRow(ol, {NoPrintFirstPositionOglavlCheckBox1});
    inRow(ol, {MoreReportsCheckBox1, MoreReportsLabel1});
    layout->addWidget(oglavl);

    auto* filters = new QGroupBox(QStringLiteral("Фильтрация вывода"), this);
    auto* fl = new QVBoxLayout(filters);
    makeFilterControls(filters);
    OutZeroC1CheckBox1 = new QCheckBox(QStringLiteral("при нулевом значении С1"), filters);
    OutNoZeroC1CheckBox1 = new QCheckBox(QStringLiteral("при ненулевом значении С1"), filters);
    addFilterRows(fl);
    inRow(fl, {new QLabel(QStringLiteral("Выводить позиции:"), filters), OutZeroC1CheckBox1, OutNoZeroC1CheckBox1});
    layout->addWidget(filters);

    auto* look = new QGroupBox(QStringLiteral("Визуализация вывода"), this);
    auto* ll = new QVBoxLayout(look);
    const auto [with, mark] = makeMarkerGroups(look);
    makeFullName(look);
    QGroupBox* kod = makeKodGroup(look);
    inRow(ll, {MarkerCheckBox1});
    ll->addWidget(with);
    ll->addWidget(mark);
    inRow(ll, {FullNameCheckBox1, AddDvoetochieCheckBox1});
    ll->addWidget(kod);
    layout->addWidget(look);

    auto* table = new QGroupBox(QStringLiteral("Наименование таблицы"), this);
    auto* tl = new QVBoxLayout(table);
    TablePrefixCheckBox1 = new QCheckBox(QStringLiteral("Префикс  +"), table);
    TableKodCheckBox1 = new QCheckBox(QStringLiteral("Код  +"), table);
    TableCommaCheckBox1 = new QCheckBox(QStringLiteral("Точка +"), table);
    TableNameCheckBox1 = new QCheckBox(QStringLiteral("Наименование"), table);
    TableNameUpperCheckBox1 = new QCheckBox(QStringLiteral("Заглавными буквами"), table);
    inRow(tl,
          {TablePrefixCheckBox1, TableKodCheckBox1, TableCommaCheckBox1, TableNameCheckBox1, TableNameUpperCheckBox1});
    layout->addWidget(table);
    // Hidden boxes stay live: FormActivate still loads them and Params still reads them.
    table->setVisible(false);

    addButtons(layout);
    // Must follow addButtons, since it also wires the OK and Cancel buttons created there.
    connectShared();
    connect(TableKodCheckBox1, &QCheckBox::toggled, this, [this] { UpdateControls(); });
}

// Only stores values. The controls catch up at the next FormActivate, where kind 1 or 2 fixes the
// table name; kind 0 matters to acceptContents.
void TVypuskEdNormaDialog1::SetBaseParams(const QString& baseFolder, const QString& baseType, const QString& iniFile,
                                          int kind)
{
    setBase(baseFolder, baseType, iniFile);
    m_kind = kind;
}

void TVypuskEdNormaDialog1::FormActivate()
{
    const reporttree::VypuskEdNormaParams p = reporttree::VypuskEdNormaParams::Read(m_iniFile, 0);
    showShared(p);
    TableNameUpperCheckBox1->setChecked(p.tableNameUpper);
    OutNoZeroC1CheckBox1->setChecked(p.outNoZeroC1);
    OutZeroC1CheckBox1->setChecked(p.outZeroC1);
    MoreReportsCheckBox1->setChecked(p.moreReports);
    const bool fixed = fixedTableName();
    // The fixed flag overrides the file in both directions: with kind 2 a stored tablePrefix of
    // false still shows ticked, and a stored tableComma of true shows blank.
    TablePrefixCheckBox1->setChecked(fixed || p.tablePrefix);
    TableKodCheckBox1->setChecked(fixed || p.tableKod);
    TableCommaCheckBox1->setChecked(!fixed && p.tableComma);
    TableNameCheckBox1->setChecked(fixed || p.tableName);
    for (QCheckBox* b : {TablePrefixCheckBox1, TableKodCheckBox1, TableCommaCheckBox1, TableNameCheckBox1})
        b->setEnabled(!fixed);
    // setChecked emits toggled only when the state changes, so this call is needed for settings
    // that equal what the boxes already showed.
    UpdateControls();
}

void TVypuskEdNormaDialog1::UpdateControls()
{
    updateShared();
    // Without this return the ticked code box would enable the point box again, undoing what
    // FormActivate did for the fixed kinds.
    if (fixedTableName())
        return;
    TableCommaCheckBox1->setEnabled(TableKodCheckBox1->isChecked());
    if (!TableCommaCheckBox1->isEnabled())
        TableCommaCheckBox1->setChecked(false);
}

reporttree::VypuskEdNormaParams TVypuskEdNormaDialog1::Params() const
{
    reporttree::VypuskEdNormaParams p;
    takeShared(p);
    p.tablePrefix = TablePrefixCheckBox1->isChecked();
    p.tableKod = TableKodCheckBox1->isChecked();
    p.tableComma = TableCommaCheckBox1->isChecked();
    p.tableName = TableNameCheckBox1->isChecked();
    p.tableNameUpper = TableNameUpperCheckBox1->isChecked();
    p.outNoZeroC1 = OutNoZeroC1CheckBox1->isChecked();
    p.outZeroC1 = OutZeroC1CheckBox1->isChecked();
    p.moreReports = MoreReportsCheckBox1->isChecked();
    return p;
}

void TVypuskEdNormaDialog1::OkButton1Click()
{
    Params().Write(m_iniFile, m_kind);
    accept();
}

// Called by OglavlSpeedButton1Click before the new choice is copied; false stops the copy. All
// three conditions must hold for a refusal: a transport node at level 1 passes, and so does one at
// level 0 when the kind is 1.
bool TVypuskEdNormaDialog1::acceptContents(const ContentsResult& r)
{
    if (m_kind != 0 || !WResurs::IsKodT(CodePage::fromOem(r.id)) || r.level != 0)
        return true;
    ui::messageBox(QStringLiteral("Сборники перевозок нельзя выпускать с выбранного уровня!"), windowTitle(),
                   ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
    m_choice.chosen = false;
    return false;
}

bool TVypuskEdNormaDialog1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == MoreReportsLabel1 && event->type() == QEvent::MouseButtonRelease) {
        MoreReportsCheckBox1->toggle();
        // True consumes the release, so the label does no handling of its own; other events go on
        // to QDialog.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
