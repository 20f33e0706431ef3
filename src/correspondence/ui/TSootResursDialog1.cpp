/*
 * Puts one pair of resources on screen and takes the user's decision about the coefficient between
 * them. The constructor builds the widgets once; SetParams loads a pair, after which Execute runs
 * the dialog modally. Edits to the coefficient recompute the price preview from the stored source
 * price, while the coefficient that GetKPriv returns changes during a run just on acceptance. The
 * buttons, Enter in the field and Esc all end through finish, which records the outcome that
 * Execute reports.
 */
#include "correspondence/ui/TSootResursDialog1.h"

#include "basefiles/TForm1Texts.h"
#include "core/Rounding.h"
#include "core/TypedNumber.h"
#include "core/WString.h"
#include "core/ui/NumberBox.h"
#include "correspondence/UnitMatch.h"
#include "correspondence/ui/TFileSootResursDialog1.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Named.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("Замена цен у ресурсов");

// The blank is for display alone: comparisons and calculations take the raw arguments, so they
// must not read their input back from the widgets filled through here.
QString shown(const QString& text)
{
    return u' ' + text;
}

} // namespace

// The unit table is kept by reference and used again by each SetParams call, so it must outlive
// the dialog.
TSootResursDialog1::TSootResursDialog1(const soot::EIexTable& units, QWidget* owner) : QDialog(owner), m_units(units)
{
    setObjectName(QStringLiteral("TSootResursDialog1"));
    setWindowTitle(kCaption);
    auto* v = new QVBoxLayout(this);
    // Builds the same grid for either resource. The widget pointers come in by reference because
    // the lambda assigns the class's members through them. The new widgets have no parent at
    // first; adding the grid to v, the dialog's own layout, hands them over to the dialog.
    auto block = [&](const char* kodName, QLineEdit*& kod, const char* nbName, QLabel*& nb, const char* unitName,
                     QLabel*& unit, const char* priceName, QLabel*& price, const char* naimName, QTextEdit*& naim,
                     const QString& what) {
        auto* g = new QGridLayout;
        kod = ui::named(new QLineEdit, kodName);
        kod->setReadOnly(true);
        // Both blocks carry identical visible labels, so the prefix in "what" is what lets a
        // screen reader tell the two code boxes apart.
        kod->setAccessibleName(what + QStringLiteral(": код"));
        nb = ui::named(new QLabel, nbName);
        unit = ui::named(new QLabel, unitName);
        unit->setAutoFillBackground(true);
        price = ui::named(new QLabel, priceName);
        naim = ui::named(new QTextEdit, naimName);
        naim->setReadOnly(true);
        naim->setAccessibleName(what + QStringLiteral(": наименование"));
        naim->setStyleSheet(QStringLiteral("background: #FFFBF0;"));
        g->addWidget(new QLabel(QStringLiteral("Ресурс с кодом:  ")), 0, 0);
        g->addWidget(kod, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("из НБ: ")), 0, 2);
        g->addWidget(nb, 0, 3);
        g->addWidget(new QLabel(QStringLiteral("имеет единицу измерения: ")), 1, 0);
        g->addWidget(unit, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("цену:")), 1, 2);
        g->addWidget(price, 1, 3);
        g->addWidget(new QLabel(QStringLiteral("и наименование:")), 2, 0);
        g->addWidget(naim, 3, 0, 1, 4);
        v->addLayout(g);
    };
    block("KodEdit1", KodEdit1, "NBNamePanel1", NBNamePanel1, "EdIzmPanel1", EdIzmPanel1, "CenaPanel1", CenaPanel1,
          "NBNameRichEdit1", NBNameRichEdit1, QStringLiteral("Ресурс текущей НБ"));
    // Added between the two blocks, so the reference pair appears between the resources it relates
    // to. SetParams decides for each pair whether it is visible.
    auto* reference = new QHBoxLayout;
    NBNameGosEtalPanel1 = ui::named(new QLabel, "NBNameGosEtalPanel1");
    CenaGosEtalPanel1 = ui::named(new QLabel, "CenaGosEtalPanel1");
    for (QLabel* l : {NBNameGosEtalPanel1, CenaGosEtalPanel1}) {
        l->setStyleSheet(QStringLiteral("background: grey; color: white;"));
        reference->addWidget(l);
    }
    v->addLayout(reference);
    block("Kod2Edit1", Kod2Edit1, "NBName2Panel1", NBName2Panel1, "EdIzm2Panel1", EdIzm2Panel1, "Cena2Panel1",
          Cena2Panel1, "NBName2RichEdit1", NBName2RichEdit1, QStringLiteral("Ресурс исходной НБ"));

    auto* koef = new QHBoxLayout;
    auto* koefLabel = new QLabel(QStringLiteral("Введите коэффициент приведения:"));
    KPrivEdit1 = ui::named(new QLineEdit, "KPrivEdit1");
    koefLabel->setBuddy(KPrivEdit1);
    numberbox::Declare(KPrivEdit1, TypedNumber{QStringLiteral("Коэффициент приведения")});
    CenaNewPanel1 = ui::named(new QLabel, "CenaNewPanel1");
    koef->addWidget(koefLabel);
    koef->addWidget(KPrivEdit1);
    koef->addWidget(new QLabel(QStringLiteral("Цена новая:")));
    koef->addWidget(CenaNewPanel1, 1);
    v->addLayout(koef);

    auto* buttons = new QHBoxLayout;
    OkButton1 = ui::named(new QPushButton(QStringLiteral("Принять")), "OkButton1");
    CancelButton1 = ui::named(new QPushButton(QStringLiteral("Пропустить")), "CancelButton1");
    AbortButton1 = ui::named(new QPushButton(QStringLiteral("Прервать процедуру")), "AbortButton1");
    buttons->addStretch();
    for (QPushButton* b : {OkButton1, CancelButton1, AbortButton1}) {
        // Enter in the coefficient field already reaches OkButton1Click through returnPressed.
        // With auto-default left on, the dialog could click a button for the same key press as
        // well.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    v->addLayout(buttons);

    connect(OkButton1, &QPushButton::clicked, this, [this] { OkButton1Click(); });
    connect(CancelButton1, &QPushButton::clicked, this, [this] { finish(Skip); });
    connect(AbortButton1, &QPushButton::clicked, this, [this] { finish(Abort); });
    // Also fires when the program sets a different text, so SetParams triggers a recalculation
    // too.
    connect(KPrivEdit1, &QLineEdit::textChanged, this, [this] { KPrivEdit1Change(); });
    connect(KPrivEdit1, &QLineEdit::returnPressed, this, [this] { OkButton1Click(); });
}

// Call before Execute; it can be called again on the same dialog for the next pair, since each
// text, colour and visibility that depends on the pair is set anew.
void TSootResursDialog1::SetParams(const QString& baseName, const QString& sourceBaseName, const QString& referenceText,
                                   const QString& kod, const QString& sourceKod, const QString& unit,
                                   const QString& sourceUnit, const QString& naim, const QString& sourceNaim,
                                   long double price, long double sourcePrice, long double referencePrice,
                                   long double koef)
{
    NBNamePanel1->setText(shown(baseName));
    NBName2Panel1->setText(shown(sourceBaseName));
    NBNameGosEtalPanel1->setText(shown(referenceText));
    KodEdit1->setText(shown(kod));
    Kod2Edit1->setText(shown(sourceKod));
    EdIzmPanel1->setText(shown(unit));
    EdIzm2Panel1->setText(shown(sourceUnit));
    CenaPanel1->setText(shown(TForm1Texts::FloatToStr2(price)));
    Cena2Panel1->setText(shown(TForm1Texts::FloatToStr2(sourcePrice)));
    CenaGosEtalPanel1->setText(shown(TForm1Texts::FloatToStr2(referencePrice)));
    // The labels get their texts in either case; this sets visibility both ways, so a pair with a
    // reference price shows them again after one without.
    const bool reference = referencePrice != -1000;
    NBNameGosEtalPanel1->setVisible(reference);
    CenaGosEtalPanel1->setVisible(reference);
    MarkNameDifferences(NBNameRichEdit1, naim, NBName2RichEdit1, sourceNaim, true);
    // Compares the units as passed, without the display blank. The empty style sheet below clears
    // the red left by an earlier mismatched pair.
    m_unitsMatch = m_units.Same(unit, sourceUnit);
    EdIzm2Panel1->setStyleSheet(m_unitsMatch ? QString() : QStringLiteral("background: red; color: white;"));
    // Must be set before the field's text: setText can emit textChanged at once, and the handler
    // multiplies by this price.
    m_sourcePrice = sourcePrice;
    m_koef = koef;
    KPrivEdit1->setText(WString::FloatToStr(koef));
    KPrivEdit1->selectAll();
    // If the new coefficient reads the same as the old text, setText emits no textChanged. The
    // explicit call keeps the preview from showing the previous pair's price.
    KPrivEdit1Change();
}

void TSootResursDialog1::KPrivEdit1Change()
{
    QString text = KPrivEdit1->text().trimmed();
    text.replace(u',', u'.');
    bool ok = false;
    const long double k = text.toDouble(&ok);
    const long double price = rounding::halfAwayTolerant(m_sourcePrice * (ok ? k : 0), 2);
    CenaNewPanel1->setText(shown(TForm1Texts::FloatToStr2(price)));
}

void TSootResursDialog1::OkButton1Click()
{
    const std::optional<long double> typed = numberbox::Value(KPrivEdit1, kCaption);
    if (!typed)
        return;
    const long double k = *typed;
    // Zero is a valid number and so passes the check above; it needs its own refusal. Either
    // refusal returns without finish, which leaves the dialog open.
    if (k == 0) {
        ui::messageBox(QStringLiteral("Коэффициент приведения не может быть равен 0."), kCaption, ui::MsgButtons::Ok,
                       ui::MsgIcon::Warning, 1, true);
        KPrivEdit1->setFocus();
        return;
    }
    // Reached after both checks, so a skipped or aborted run leaves the value SetParams stored.
    m_koef = k;
    finish(Accept);
}

// Records the result before done closes the dialog, because Execute reads m_outcome and not the
// return value of execDialog.
void TSootResursDialog1::finish(int result)
{
    m_outcome = result;
    done(result);
}

int TSootResursDialog1::Execute()
{
    // Clears the previous run's result. If the window is closed without finish, the 0 remains and
    // is returned as Skip.
    m_outcome = 0;
    KPrivEdit1->setFocus();
    ui::execDialog(*this);
    return m_outcome == 0 ? Skip : m_outcome;
}

void TSootResursDialog1::keyPressEvent(QKeyEvent* event)
{
    // The base class would treat Esc as a plain reject and leave m_outcome at 0; finish records
    // Skip explicitly.
    if (event->key() == Qt::Key_Escape) {
        finish(Skip);
        return;
    }
    // Swallows F1 so the base class does not see it.
    if (event->key() == Qt::Key_F1)
        return;
    QDialog::keyPressEvent(event);
}
