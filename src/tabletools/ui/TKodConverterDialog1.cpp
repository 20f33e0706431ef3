/*
 * Converts between the four key parts in the Win column and the display code in KodEdit1, with
 * TKodConverter doing the work in both directions. Each OEM/DOS box is read-only and refilled from
 * its Win neighbour whenever that text changes, so parts written into the Win boxes reach both
 * columns. WinParts and DosParts turn the columns back into bytes for the conversion and for the
 * saved file. Conversions run on a button click only, so the code and the parts need not agree in
 * between.
 */
#include "tabletools/ui/TKodConverterDialog1.h"

#include "platform/base/CodePage.h"
#include "tabletools/TKodConverter.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QByteArray bytesOf(const QLineEdit* box)
{
    return CodePage::toAnsi(box->text());
}

} // namespace

TKodConverterDialog1::TKodConverterDialog1(TForm1& form, QWidget* owner) : QDialog(owner), m_form(form)
{
    setObjectName(QStringLiteral("TKodConverterDialog1"));
    setWindowTitle(TKodConverter::kCaption);
    auto* grid = new QGridLayout;
    Label5 = new QLabel(QStringLiteral("Win"), this);
    Label6 = new QLabel(QStringLiteral("OEM/DOS"), this);
    grid->addWidget(Label5, 0, 1);
    grid->addWidget(Label6, 0, 2);
    QFont dos(QStringLiteral("Terminal"));
    // Where there is no font called Terminal, the hint makes Qt prefer a typewriter-like one as
    // the substitute.
    dos.setStyleHint(QFont::TypeWriter);
    // The table holds the addresses of the member pointers, so the loop sets the members
    // themselves. Its order is the order of the rows on the screen.
    const struct {
        QLabel** label;
        const char16_t* caption;
        QLineEdit** win;
        const char* winName;
        QLineEdit** oem;
        const char* oemName;
    } rows[] = {
        {&Label1, u"TIP:", &TIP_Edit1, "TIP_Edit1", &TIP_Edit2, "TIP_Edit2"},
        {&Label2, u"SBOR:", &SBOR_Edit1, "SBOR_Edit1", &SBOR_Edit2, "SBOR_Edit2"},
        {&Label3, u"TABL:", &TABL_Edit1, "TABL_Edit1", &TABL_Edit2, "TABL_Edit2"},
        {&Label4, u"POZ:", &POZ_Edit1, "POZ_Edit1", &POZ_Edit2, "POZ_Edit2"},
    };
    // Grid row 0 holds the headings "Win" and "OEM/DOS", so TIP lands in row 1 and POZ in row 4.
    int r = 1;
    for (const auto& row : rows) {
        const QString caption = QString::fromUtf16(row.caption);
        *row.label = new QLabel(caption, this);
        auto* win = new QLineEdit(this);
        win->setObjectName(QLatin1String(row.winName));
        win->setAccessibleName(caption + QStringLiteral(" Win"));
        auto* oem = new QLineEdit(this);
        oem->setObjectName(QLatin1String(row.oemName));
        oem->setAccessibleName(caption + QStringLiteral(" OEM/DOS"));
        oem->setReadOnly(true);
        oem->setFont(dos);
        // The text becomes code page 1251 bytes, and those bytes are read as code page 866. A
        // Cyrillic "А" is byte 0xC0 and shows as "└", while Latin letters and digits look the same
        // in both boxes. With oem as the context object the connection ends when that box is
        // destroyed.
        connect(win, &QLineEdit::textChanged, oem,
                [oem](const QString& text) { oem->setText(CodePage::fromOem(CodePage::toAnsi(text))); });
        *row.win = win;
        *row.oem = oem;
        grid->addWidget(*row.label, r, 0);
        grid->addWidget(win, r, 1);
        grid->addWidget(oem, r, 2);
        ++r;
    }
    ConvertTSTP_To_Kod_Button1 = new QPushButton(QStringLiteral("Преобразовать >>"), this);
    ConvertKod_To_TSTP_Button1 = new QPushButton(QStringLiteral("<< Преобразовать"), this);
    KodEdit1 = new QLineEdit(this);
    KodEdit1->setObjectName(QStringLiteral("KodEdit1"));
    KodEdit1->setAccessibleName(QStringLiteral("Код"));
    FileSaveButton1 = new QPushButton(QStringLiteral("Сохранить"), this);
    FileSaveButton1->setToolTip(QStringLiteral("Сохранить в файл"));
    FileSaveButton1->setAccessibleName(QStringLiteral("Сохранить в файл"));
    CancelButton1 = new QPushButton(QStringLiteral("Закрыть"), this);
    HelpButton1 = new QPushButton(QStringLiteral("Справка"), this);
    HelpButton1->setAutoDefault(false);

    auto* codeColumn = new QVBoxLayout;
    codeColumn->addWidget(ConvertTSTP_To_Kod_Button1);
    codeColumn->addWidget(KodEdit1);
    codeColumn->addWidget(ConvertKod_To_TSTP_Button1);
    codeColumn->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(grid);
    top->addLayout(codeColumn);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(FileSaveButton1);
    buttons->addStretch();
    buttons->addWidget(CancelButton1);
    buttons->addWidget(HelpButton1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    connect(ConvertTSTP_To_Kod_Button1, &QPushButton::clicked, this, [this] { ConvertTSTP_To_Kod_Button1Click(); });
    connect(ConvertKod_To_TSTP_Button1, &QPushButton::clicked, this, [this] { ConvertKod_To_TSTP_Button1Click(); });
    connect(FileSaveButton1, &QPushButton::clicked, this, [this] { FileSaveButton1Click(); });
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);

    ChooseFile = [](QWidget* parent) {
        QFileDialog d(parent, QStringLiteral("Сохранение результатов поиска в файл"));
        d.setAcceptMode(QFileDialog::AcceptSave);
        // A name typed without an extension gets this one: "codes" becomes "codes.txt".
        d.setDefaultSuffix(QStringLiteral("txt"));
        return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
    };
}

ClGetKod::Parts TKodConverterDialog1::WinParts() const
{
    // The parts are passed by position, so the order here has to follow that of ClGetKod::Parts;
    // DosParts depends on the same order.
    return {bytesOf(TIP_Edit1), bytesOf(SBOR_Edit1), bytesOf(TABL_Edit1), bytesOf(POZ_Edit1)};
}

ClGetKod::Parts TKodConverterDialog1::DosParts() const
{
    // The way back of the reading done in the constructor: a box showing "└" gives the byte 0xC0
    // again.
    const auto oem = [](const QLineEdit* box) { return CodePage::toOem(box->text()); };
    return {oem(TIP_Edit2), oem(SBOR_Edit2), oem(TABL_Edit2), oem(POZ_Edit2)};
}

// The OEM/DOS boxes are not touched here: a Win box whose text changes sends textChanged, and the
// connection made in the constructor refills its neighbour.
void TKodConverterDialog1::SetWinParts(const ClGetKod::Parts& parts)
{
    TIP_Edit1->setText(CodePage::fromAnsi(parts.tip));
    SBOR_Edit1->setText(CodePage::fromAnsi(parts.sbor));
    TABL_Edit1->setText(CodePage::fromAnsi(parts.tabl));
    POZ_Edit1->setText(CodePage::fromAnsi(parts.poz));
}

void TKodConverterDialog1::ConvertTSTP_To_Kod_Button1Click()
{
    KodEdit1->setText(TKodConverter(m_form).PartsToKod(WinParts()));
}

void TKodConverterDialog1::ConvertKod_To_TSTP_Button1Click()
{
    // All four Win boxes are overwritten with what KodToParts returns; parts typed before are not
    // kept.
    SetWinParts(TKodConverter(m_form).KodToParts(KodEdit1->text()));
}

void TKodConverterDialog1::FileSaveButton1Click()
{
    // The boxes are taken as they stand and no conversion runs first. A code typed after the last
    // conversion is saved next to the older parts, so the user has to convert beforehand if the
    // two should match.
    const QByteArray text = TKodConverter::FileText(KodEdit1->text().trimmed(), TKodConverter::TstpText(WinParts()),
                                                    TKodConverter::TstpText(DosParts()));
    // A missing ChooseFile counts like a cancelled question: the path is empty and nothing is
    // written.
    const QString path = ChooseFile ? ChooseFile(this) : QString();
    if (!path.isEmpty())
        TKodConverter::SaveFile(path, text);
}
