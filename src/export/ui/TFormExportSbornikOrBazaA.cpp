/*
 * Lets the user pick the scope of an export and reports it as the dialog's result code plus the
 * chosen category or list. The constructor builds and connects the controls, then FormCreate reads
 * the contents book to offer only categories that occur in it. btnOkClick confirms or completes
 * the choice and ends the dialog with an ExportChoice outcome; the caller passes that outcome to
 * Choice, which adds the rest. A refused question or a cancelled list leaves the dialog open for
 * another choice.
 */
#include "export/ui/TFormExportSbornikOrBazaA.h"

#include "collections/ui/TFormSbornikiCheckA.h"
#include "core/WDbfFile.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Choice.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <set>

namespace ImpEx {

TFormExportSbornikOrBazaA::TFormExportSbornikOrBazaA(QWidget* owner, const QString& showCode,
                                                     const NCommon::CcCommon& common, const NCommon::CcBaza& baza,
                                                     const QList<TIP_NAIM>& tipNaim)
    : QDialog(owner), m_common(common), m_baza(baza), m_showCode(showCode), m_tipNaim(tipNaim)
{
    setObjectName(QStringLiteral("TFormExportSbornikOrBazaA"));
    setWindowTitle(QStringLiteral("Что выгружать"));
    // FormCreate appends "Zen/n_knig.dbf" straight to this path, so it needs its closing slash; an
    // empty path stays empty as the mark of no base.
    if (!m_baza.PathNB.isEmpty())
        m_baza.PathNB = StoredPath::withSlash(m_baza.PathNB);
    btnSbornik = new QRadioButton(QStringLiteral("Текущий &сборник"), this);
    btnSbornik->setObjectName(QStringLiteral("btnSbornik"));
    btnKategoria = new QRadioButton(QStringLiteral("&Категория"), this);
    btnKategoria->setObjectName(QStringLiteral("btnKategoria"));
    cbTipNaim = new QComboBox(this);
    cbTipNaim->setObjectName(QStringLiteral("cbTipNaim"));
    cbTipNaim->setAccessibleName(QStringLiteral("Категория"));
    btnBaza = new QRadioButton(QStringLiteral("Всю &базу"), this);
    btnBaza->setObjectName(QStringLiteral("btnBaza"));
    btnList = new QRadioButton(QStringLiteral("Выбрать список сборников"), this);
    btnList->setObjectName(QStringLiteral("btnList"));
    ui::Choice(this, {btnSbornik, btnKategoria, btnBaza, btnList});
    chbClearFieldOglav = new QCheckBox(QStringLiteral("Очищать поля оглавлений"), this);
    chbClearFieldOglav->setObjectName(QStringLiteral("chbClearFieldOglav"));
    btnOk = new QPushButton(QStringLiteral("&Выгрузить"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("&Не выгружать"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(btnSbornik);
    auto* category = new QHBoxLayout;
    category->addWidget(btnKategoria);
    category->addWidget(cbTipNaim, 1);
    layout->addLayout(category);
    layout->addWidget(btnBaza);
    layout->addWidget(btnList);
    layout->addWidget(chbClearFieldOglav);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    for (QRadioButton* b : {btnSbornik, btnKategoria, btnBaza})
        connect(b, &QRadioButton::toggled, this, [this] { OnRadioChanged(); });
    // toggled fires both when the button is set and when it is cleared, so the caption of btnOk
    // changes in either direction.
    connect(btnList, &QRadioButton::toggled, this, [this] {
        OnRadioChanged();
        btnListClick();
    });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    // Comes after the connections so that the buttons checked inside it already run their
    // handlers.
    FormCreate();
}

void TFormExportSbornikOrBazaA::FormCreate()
{
    WDbfFile::TablePtr book;
    // Without a readable book no category can be offered, so the list becomes the preset choice;
    // checking it also sets the caption of btnOk through the toggled handler.
    if (m_baza.PathNB.isEmpty() ||
        !WDbfFile().Open(book, StoredPath::resolve(m_baza.PathNB + QStringLiteral("Zen/n_knig.dbf")), 1)) {
        btnKategoria->setEnabled(false);
        cbTipNaim->setEnabled(false);
        btnList->setChecked(true);
        return;
    }
    if (!m_showCode.isEmpty())
        btnSbornik->setText(btnSbornik->text() + QStringLiteral(" ( ") + m_showCode + QStringLiteral(" )"));
    // Collects the distinct first bytes of TIP over the whole book; many rows with one letter give
    // one entry.
    std::set<char> letters;
    for (book->First(); !book->Eof(); book->Next()) {
        const QByteArray tip = book->FieldByName("TIP").AsString();
        if (!tip.isEmpty())
            letters.insert(tip.at(0));
    }
    WDbfFile().Close(book);
    // Items follow the order of m_tipNaim, not of the book. The letter is stored as an unsigned
    // value, so a byte such as 0x85 is kept as 133 rather than a negative number, and btnOkClick
    // casts it back to char.
    for (const TIP_NAIM& t : m_tipNaim)
        if (letters.count(t.Tip))
            cbTipNaim->addItem(t.Naim, int(static_cast<unsigned char>(t.Tip)));
    // QComboBox selects the first item added to an empty box; clearing that makes the user pick a
    // category, which btnOkClick checks.
    cbTipNaim->setCurrentIndex(-1);
    btnKategoria->setEnabled(cbTipNaim->count() > 0);
    cbTipNaim->setEnabled(btnKategoria->isEnabled());
    if (btnSbornik->isEnabled())
        btnSbornik->setChecked(true);
    else if (btnKategoria->isEnabled())
        btnKategoria->setChecked(true);
    else if (btnBaza->isEnabled())
        btnBaza->setChecked(true);
    else
        btnList->setChecked(true);
    // Needed after the line that enables cbTipNaim whenever categories exist: the box must be
    // usable only while btnKategoria is checked, and setChecked on an already checked button emits
    // no toggled.
    OnRadioChanged();
}

void TFormExportSbornikOrBazaA::OnRadioChanged()
{
    cbTipNaim->setEnabled(btnKategoria->isChecked());
}

void TFormExportSbornikOrBazaA::btnListClick()
{
    btnOk->setText(btnList->isChecked() ? QStringLiteral("Выбрать") : QStringLiteral("Выгрузить"));
}

void TFormExportSbornikOrBazaA::btnOkClick()
{
    if (btnBaza->isChecked()) {
        if (ui::messageBox(QStringLiteral("Выгрузить Всю базу?"), QString(), ui::MsgButtons::YesNo) ==
            ui::MsgResult::Yes)
            done(ExportChoice::Base);
        return;
    }
    if (btnKategoria->isChecked()) {
        if (cbTipNaim->currentIndex() < 0) {
            ui::messageBox(QStringLiteral("Не выбрана категория"), QString());
            return;
        }
        // Stored before the question is asked, so it can hold a letter although the user answered
        // no and then chose something else.
        m_category = char(cbTipNaim->currentData().toInt());
        if (ui::messageBox(QStringLiteral("Выгрузить Все сборники из категории \"") + cbTipNaim->currentText() +
                               QStringLiteral("\"?"),
                           QString(), ui::MsgButtons::YesNo) == ui::MsgResult::Yes)
            done(ExportChoice::Category);
        return;
    }
    if (btnList->isChecked()) {
        TFormSbornikiCheckA list(this, QStringLiteral("Выгрузить"), m_baza, m_common);
        if (ui::execDialog(list) != QDialog::Accepted)
            return;
        // Filled only after the list dialog was accepted, while that dialog still exists to be
        // read.
        m_list.clear();
        list.GetSelected(m_list);
        done(ExportChoice::List);
        return;
    }
    done(ExportChoice::Current);
}

void TFormExportSbornikOrBazaA::btnCancelClick()
{
    done(ExportChoice::Cancel);
}

ExportChoice TFormExportSbornikOrBazaA::Choice(int outcome) const
{
    ExportChoice c;
    // A result outside Current..Base counts as Cancel. Category and List get through only while
    // their values lie between those two, so the order of the outcomes matters here.
    c.outcome = outcome >= ExportChoice::Current && outcome <= ExportChoice::Base ? outcome : ExportChoice::Cancel;
    // category and list are copied whatever the outcome, so a caller should read them only when
    // the outcome names them; category is 0 if none was ever taken.
    c.category = m_category;
    c.list = m_list;
    c.clearFields = chbClearFieldOglav->isChecked();
    return c;
}

} // namespace ImpEx
