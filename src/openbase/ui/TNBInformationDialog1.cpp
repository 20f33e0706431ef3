/*
 * Shows what is known about one norm base on three tabs: its parameters, its description and its
 * position counts. The caller supplies the type, region and zone as text, while setting the folder
 * makes the dialog read the name, version, date, description and size from disk. The counts are
 * left until their tab is opened, and they use the folder stored earlier. The constructor
 * therefore has to create the panels in the order in which the statistics are later written into
 * them.
 */
#include "openbase/ui/TNBInformationDialog1.h"

#include "core/WDirFile.h"
#include "core/WIniFile.h"
#include "openbase/NBStatistics.h"
#include "platform/base/CodePage.h"
#include "platform/base/NativePath.h"
#include "platform/ui/Feedback.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Makes a sunken, read-only field out of a label. The text can be selected with the mouse, so a
// path or version can be copied; vertical centring is added to whatever horizontal alignment is
// asked for.
QLabel* panel(QWidget* parent, const char* name, Qt::Alignment align = Qt::AlignLeft)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

QPlainTextEdit* memo(QWidget* parent, const char* name)
{
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(QLatin1String(name));
    m->setReadOnly(true);
    return m;
}

// The trailing space keeps the digits off the frame in the right-aligned panels: 1250 becomes
// "1250 ".
QString count(qint64 n)
{
    return QString::number(n) + u' ';
}

} // namespace

TNBInformationDialog1::TNBInformationDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("NBInformationDialog1"));
    setWindowTitle(QStringLiteral("Информация о нормативной базе"));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    // Created without a parent; addTab below puts it into the tab widget, which then owns it. The
    // other two pages are handled the same way.
    auto* params = new QWidget;
    TipNBPanel1 = panel(params, "TipNBPanel1");
    NameNBMemo1 = memo(params, "NameNBMemo1");
    NameNBMemo1->setMaximumHeight(48);
    VersionPanel1 = panel(params, "VersionPanel1");
    DatePanel1 = panel(params, "DatePanel1");
    PathToNBPanel1 = panel(params, "PathToNBPanel1");
    RayonMemo1 = memo(params, "RayonMemo1");
    RayonMemo1->setMaximumHeight(48);
    ZonaPanel1 = panel(params, "ZonaPanel1");
    NBSizePanel1 = panel(params, "NBSizePanel1");
    auto* form = new QFormLayout(params);
    form->addRow(QStringLiteral("Тип базы:"), TipNBPanel1);
    form->addRow(QStringLiteral("Наименование базы:"), NameNBMemo1);
    form->addRow(QStringLiteral("Версия:"), VersionPanel1);
    form->addRow(QStringLiteral("Дата:"), DatePanel1);
    form->addRow(QStringLiteral("Путь:"), PathToNBPanel1);
    form->addRow(QStringLiteral("Район:"), RayonMemo1);
    form->addRow(QStringLiteral("Зона:"), ZonaPanel1);
    form->addRow(QStringLiteral("Размер:"), NBSizePanel1);
    PageControl1->addTab(params, QStringLiteral("Параметры"));

    OpisanieNBMemo1 = memo(nullptr, "OpisanieNBMemo1");
    PageControl1->addTab(OpisanieNBMemo1, QStringLiteral("Описание"));

    auto* stats = new QWidget;
    auto* group = new QGroupBox(QStringLiteral("Количество позиций в номенклатуре нормативной базы"), stats);
    auto* grid = new QFormLayout(group);
    // The order is a contract with ShowStatistics, which writes ByLetter[i] into LetterPanels[i].
    // Reordering the names moves the object names to other figures, and the 13 here must agree
    // with NBStatistics::kLetters.
    static const char* const kNames[13] = {"E_Panel1",  "Z_Panel2", "U_Panel1", "R_Panel1", "YE_Panel1",
                                           "ZV_Panel1", "K_Panel1", "B_Panel1", "T_Panel1", "Z_Panel1",
                                           "X_Panel1",  "C_Panel1", "P_Panel1"};
    static const char16_t* const kCaptions[4] = {u"З - затраты труда:", u"Х - машины и механизмы:", u"С - материалы:",
                                                 u"П - прейскуранты:"};
    VsegoPanel1 = panel(group, "VsegoPanel1", Qt::AlignRight);
    grid->addRow(QStringLiteral("Всего позиций:"), VsegoPanel1);
    ED_Panel1 = panel(group, "ED_Panel1", Qt::AlignRight);
    grid->addRow(QStringLiteral("Всего ед. расценок:"), ED_Panel1);
    for (int i = 0; i < 13; ++i) {
        LetterPanels[size_t(i)] = panel(group, kNames[i], Qt::AlignRight);
        // The total for resources is a row of its own, placed ahead of the last four letters, so
        // it heads the group it sums up on screen. It takes no index in LetterPanels.
        if (i == 9) {
            Res_Panel1 = panel(group, "Res_Panel1", Qt::AlignRight);
            grid->addRow(QStringLiteral("Всего ресурсов:"), Res_Panel1);
        }
        const QString caption =
            i < 9 ? QString(NBStatistics::Letters()[size_t(i)]) + u':' : QString::fromUtf16(kCaptions[i - 9]);
        grid->addRow(caption, LetterPanels[size_t(i)]);
    }
    OthersPanel1 = panel(group, "OthersPanel1", Qt::AlignRight);
    grid->addRow(QStringLiteral("Остальное:"), OthersPanel1);
    (new QVBoxLayout(stats))->addWidget(group);
    PageControl1->addTab(stats, QStringLiteral("Статистика"));
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
        // Page 2 is the third tab, counted from 0 in the order of the addTab calls. Adding or
        // moving a tab before it means changing this number, or the counting will start on the
        // wrong page.
        if (page == 2)
            TabSheet3Show();
    });

    auto* buttons = new QDialogButtonBox(this);
    // The reject role makes a click emit rejected from the button box, which is connected to
    // QDialog::reject below.
    auto* close = buttons->addButton(QStringLiteral("Закрыть"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("CancelButton1"));
    close->setDefault(true);
    buttons->addButton(QStringLiteral("Справка"), QDialogButtonBox::HelpRole)
        ->setObjectName(QStringLiteral("HelpButton1"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addWidget(buttons);
    resize(560, 480);
}

void TNBInformationDialog1::SetTipNB(const QString& text)
{
    // The first 12 characters of the text are cut off: a text of 20 leaves its last 8, and one of
    // 12 or fewer leaves just the leading space. Whoever changes the wording passed in has to keep
    // the length of that beginning.
    TipNBPanel1->setText(u' ' + text.mid(12));
}

void TNBInformationDialog1::SetPathNB(const QString& folder)
{
    // Must be set before FormActivate, which builds its file names from m_folder. The stored form
    // is kept as the field, and the native form with a closing slash is for display.
    m_folder = folder;
    PathToNBPanel1->setText(u' ' + NativePath::fromStored(folder).withSlash());
    FormActivate();
}

void TNBInformationDialog1::SetRayonZona(const QString& rayon, const QString& zona)
{
    RayonMemo1->setPlainText(rayon);
    // Brings the view back to the beginning, so a long region name is read from its first line.
    RayonMemo1->moveCursor(QTextCursor::Start);
    ZonaPanel1->setText(u' ' + zona);
}

// Reads the base's files and fills the first two tabs. It is called from SetPathNB, not from a
// show event, so the data is in place before the dialog appears, and setting another folder reads
// everything afresh.
void TNBInformationDialog1::FormActivate()
{
    const NativePath folder = NativePath::fromStored(m_folder);
    const QString nbIni = folder.file(u"nb.ini").str();
    WIniFile ini;
    QString name, version, date;
    ini.ReadString(nbIni, QStringLiteral("Version"), QStringLiteral("Name"), name);
    ini.ReadString(nbIni, QStringLiteral("Version"), QStringLiteral("Number"), version);
    ini.ReadString(nbIni, QStringLiteral("Version"), QStringLiteral("Date"), date);
    NameNBMemo1->setPlainText(name);
    VersionPanel1->setText(u' ' + version);
    DatePanel1->setText(u' ' + date);
    QFile txt(folder.file(u"nb.txt").str());
    // If nb.txt cannot be opened the memo is set to an empty text, which also clears the
    // description of a folder shown before. The bytes are decoded from the ANSI code page, not as
    // UTF-8.
    OpisanieNBMemo1->setPlainText(txt.open(QIODevice::ReadOnly) ? CodePage::fromAnsi(txt.readAll()) : QString());
    // An empty folder counts as 0 without any directory scan. Otherwise the byte total is divided
    // twice by 1024 and shown with one decimal: 1572864 bytes give 1.5.
    const qint64 size = m_folder.isEmpty() ? 0 : WDirFile().GetDirSize(folder.withSlash(), QStringLiteral("*.*"));
    NBSizePanel1->setText(u' ' + QString::asprintf("%.1f", double(size) / 1024.0 / 1024.0) + QStringLiteral(" Мбайт"));
}

// Runs each time the statistics tab becomes current, so the figures are counted again after a
// switch away and back. The busy cursor lasts as long as the local object, which covers the
// counting and the display.
void TNBInformationDialog1::TabSheet3Show()
{
    ui::BusyCursor busy;
    NBStatistics s;
    // When the counting fails the panels keep what they had: blank on the first visit, or the
    // earlier figures.
    if (NBStatistics::Count(m_folder, s))
        ShowStatistics(s);
}

void TNBInformationDialog1::ShowStatistics(const NBStatistics& s)
{
    // Both arrays are walked with one index, so a letter's count lands in the panel created for it
    // in the constructor.
    for (int i = 0; i < NBStatistics::kLetters; ++i)
        LetterPanels[size_t(i)]->setText(count(s.ByLetter[size_t(i)]));
    VsegoPanel1->setText(count(s.Total));
    // This figure and the next two are asked of the statistics object, so the rules for what
    // belongs to each group stay in NBStatistics and not in the dialog.
    ED_Panel1->setText(count(s.EdRaszenki()));
    Res_Panel1->setText(count(s.Resursy()));
    OthersPanel1->setText(count(s.Others()));
}
