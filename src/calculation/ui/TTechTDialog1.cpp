/*
 * Finds the technical part for a rate or a collection and shows it in a browser restricted to one
 * folder. The caller sets the code fields and bActivate, calls SetParams, then Execute.
 * FormActivate picks one of two modes by whether the file sFileTT exists, and ComboBox1Change
 * tests the same file to know what a list item means. Both modes end in TTechTBrowser::Navigate,
 * whose load raises DocumentComplete, and that signal applies the chosen zoom. Changing the zoom
 * therefore works by opening the selected part again.
 */
#include "calculation/ui/TTechTDialog1.h"

#include "calculation/ui/TTechTSelectDialog1.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

// The neutral title, used while no particular part or collection is named.
const QString kCaption = QStringLiteral("Техническая часть");

} // namespace

// m_font keeps the font the browser was created with; ApplyZoom multiplies this one, so repeated
// zooms do not add up.
TTechTBrowser::TTechTBrowser(QWidget* parent) : QTextBrowser(parent), m_font(font())
{
    // Followed links stay in this browser and so pass through loadResource, which refuses
    // addresses that are not local files.
    setOpenExternalLinks(false);
    setUndoRedoEnabled(false);
}

// Gives the document text or picture bytes for a name, or an empty value when the name is refused
// or the file does not open. HTML goes through DecodeHtml first; other types are returned as raw
// bytes.
QVariant TTechTBrowser::loadResource(int type, const QUrl& name)
{
    // Pictures and styles come with names relative to their document.
    const QUrl url = name.isRelative() ? m_loading.resolved(name) : name;
    // Until SetFolder has given a folder, nothing loads.
    if (!url.isLocalFile() || m_folder.isEmpty())
        return {};
    const std::optional<QString> path = TTechTParts::ResourceInside(m_folder, url.toLocalFile());
    if (!path)
        return {};
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (type == QTextDocument::HtmlResource)
        return TTechTParts::DecodeHtml(bytes);
    return bytes;
}

void TTechTBrowser::Navigate(const QUrl& url)
{
    // Setting the same source again would not read the document anew. The reload does, which
    // matters after Blank, since clearing the text leaves source() unchanged, and after a zoom
    // change, which relies on a fresh DocumentComplete.
    if (url == source())
        reload();
    else
        setSource(url);
}

void TTechTBrowser::Blank()
{
    clear();
}

void TTechTBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type)
{
    // Set before the base call, because pictures are requested while the document loads, when
    // source() still names the previous one. Relative names would otherwise be resolved against
    // the wrong document.
    if (!name.isEmpty())
        m_loading = name;
    QTextBrowser::doSetSource(name, type);
    if (!name.isEmpty())
        emit DocumentComplete();
}

// Text without a size of its own follows the default font; sized fragments are overridden one by
// one. A 12-point fragment becomes 18 at factor 1.5, and a later 0.5 makes it 6, not 9.
void TTechTBrowser::ApplyZoom(float factor)
{
    // Each sized fragment keeps its size as loaded, so zooming again scales
    // from that size, not from the last zoom.
    constexpr int kLoadedPoints = QTextFormat::UserProperty + 1;
    constexpr int kLoadedPixels = QTextFormat::UserProperty + 2;
    QTextDocument* doc = document();
    QFont base = m_font;
    base.setPointSizeF(m_font.pointSizeF() * double(factor));
    doc->setDefaultFont(base);
    struct Sized {
        int position, length;
        QTextCharFormat format;
    };
    // Changes are collected first, because merging formats while walking could split or join the
    // fragments under the iterator. Positions stay valid, since formatting does not alter the text
    // length.
    std::vector<Sized> sized;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat f = fragment.charFormat();
            QTextCharFormat scaled;
            if (f.hasProperty(QTextFormat::FontPointSize) || f.hasProperty(kLoadedPoints)) {
                const double loaded =
                    f.hasProperty(kLoadedPoints) ? f.doubleProperty(kLoadedPoints) : f.fontPointSize();
                scaled.setProperty(kLoadedPoints, loaded);
                scaled.setFontPointSize(loaded * double(factor));
            } else if (f.hasProperty(QTextFormat::FontPixelSize) || f.hasProperty(kLoadedPixels)) {
                // Pixel sizes are whole numbers, so the result is rounded, again from the loaded
                // size: 13 pixels at 1.25 give 16, and factor 1 restores exactly 13.
                const int loaded = f.hasProperty(kLoadedPixels) ? f.intProperty(kLoadedPixels)
                                                                : f.intProperty(QTextFormat::FontPixelSize);
                scaled.setProperty(kLoadedPixels, loaded);
                scaled.setProperty(QTextFormat::FontPixelSize, qRound(loaded * double(factor)));
            } else {
                // No own size: the default font set above already scales this text.
                continue;
            }
            sized.push_back({fragment.position(), fragment.length(), scaled});
        }
    }
    QTextCursor cursor(doc);
    // One edit block lets the document be laid out once for the whole batch instead of after each
    // fragment.
    cursor.beginEditBlock();
    for (const Sized& s : sized) {
        cursor.setPosition(s.position);
        cursor.setPosition(s.position + s.length, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(s.format);
    }
    cursor.endEditBlock();
    // Scaling moves the lines, so the anchor has to be brought into view again.
    if (source().hasFragment())
        scrollToAnchor(source().fragment());
}

// The form is held by reference and m_parts gets a plain pointer from its state, so the form must
// outlive the dialog.
TTechTDialog1::TTechTDialog1(TForm1& form, QWidget* owner)
    : QDialog(owner), m_form(form), m_parts(PartOf<MainWindowState>(form).CommonDll.get())
{
    setObjectName(QStringLiteral("TechTDialog1"));
    setWindowTitle(kCaption);
    setMinimumSize(400, 300);
    setWindowState(windowState() | Qt::WindowMaximized);

    Panel3 = new QFrame(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setAutoFillBackground(true);
    Label1 = new QLabel(Panel3);
    ComboBox1 = new QComboBox(Panel3);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setAccessibleName(QStringLiteral("Тех. часть"));
    Label1->setBuddy(ComboBox1);
    auto* top = new QHBoxLayout(Panel3);
    top->addWidget(Label1);
    top->addWidget(ComboBox1, 1);

    CppWebBrowser1 = new TTechTBrowser(this);
    CppWebBrowser1->setObjectName(QStringLiteral("CppWebBrowser1"));
    CppWebBrowser1->setAccessibleName(kCaption);

    BackButton1 = new QPushButton(QStringLiteral("Назад"), this);
    ForwardButton1 = new QPushButton(QStringLiteral("Вперед"), this);
    BackButton1->setEnabled(false);
    ForwardButton1->setEnabled(false);
    Label2 = new QLabel(QStringLiteral("Масштаб:"), this);
    TTScaleComboBox1 = new QComboBox(this);
    TTScaleComboBox1->setObjectName(QStringLiteral("TTScaleComboBox1"));
    TTScaleComboBox1->setToolTip(QStringLiteral("Масштаб"));
    TTScaleComboBox1->setAccessibleName(QStringLiteral("Масштаб"));
    Label2->setBuddy(TTScaleComboBox1);
    for (int i = 0; i < TTechTParts::kScaleCount; ++i)
        TTScaleComboBox1->addItem(TTechTParts::ScaleText(i));
    CancelButton1 = new QPushButton(QStringLiteral("Закрыть"), this);
    HelpButton1 = new QPushButton(QStringLiteral("Справка"), this);
    for (QPushButton* b : {BackButton1, ForwardButton1, CancelButton1, HelpButton1})
        b->setAutoDefault(false);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(BackButton1);
    bottom->addWidget(ForwardButton1);
    bottom->addWidget(Label2);
    bottom->addWidget(TTScaleComboBox1);
    bottom->addStretch(1);
    bottom->addWidget(CancelButton1);
    bottom->addWidget(HelpButton1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel3);
    layout->addWidget(CppWebBrowser1, 1);
    layout->addLayout(bottom);

    // activated fires on the user's choice, not on setCurrentIndex, so filling the lists in
    // FormActivate does not open documents by itself.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(TTScaleComboBox1, &QComboBox::activated, this, [this] { TTScaleComboBox1Change(); });
    connect(CppWebBrowser1, &TTechTBrowser::DocumentComplete, this, [this] { CppWebBrowser1DocumentComplete(); });
    connect(CppWebBrowser1, &QTextBrowser::backwardAvailable, BackButton1, &QWidget::setEnabled);
    connect(CppWebBrowser1, &QTextBrowser::forwardAvailable, ForwardButton1, &QWidget::setEnabled);
    connect(BackButton1, &QPushButton::clicked, this, [this] { BackButton1Click(); });
    connect(ForwardButton1, &QPushButton::clicked, this, [this] { ForwardButton1Click(); });
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
}

// Must precede Execute: the browser's permitted folder is derived from the same base path as the
// documents opened later.
void TTechTDialog1::SetParams(const QString& tipNB, const QString& pathNB, bool kodAlter)
{
    sTipNB = tipNB;
    sPathNB = pathNB;
    bKodAlter = kodAlter;
    CppWebBrowser1->SetFolder(TTechTParts::TTFolder(pathNB));
}

int TTechTDialog1::Execute()
{
    FormActivate();
    return ui::execDialog(*this);
}

// Depends on sFileTT, which FormActivate sets, and looks at the disk at each call.
bool TTechTDialog1::ttExists() const
{
    return QFileInfo(StoredPath::resolve(sFileTT)).isFile();
}

void TTechTDialog1::warn(const QString& text)
{
    ui::messageBox(text, windowTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
}

void TTechTDialog1::FormActivate()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    // The caller sets bActivate before a showing; while it is false the window keeps its earlier
    // contents.
    if (!bActivate)
        return;
    bActivate = false;
    // The zoom is selected before any document opens, because DocumentComplete reads it from this
    // list.
    TTScaleComboBox1->setCurrentIndex(TTechTParts::ReadScale(state.GetIniFileName()));
    setWindowTitle(kCaption);
    CppWebBrowser1->Blank();
    Panel3->show();
    sFileTT = TTechTParts::TTFile(sPathNB);
    if (ttExists()) {
        Label1->setText(QStringLiteral("Тех. часть:"));
        m_parts.FindTechParts(sFileTT, sKodNorma, sTipNB, vParams, bKodAlter);
        if (vParams.size() == 1) {
            // An empty list together with a single entry in vParams is how TTScaleComboBox1Change
            // recognises this case.
            ComboBox1->clear();
            Panel3->hide();
            OpenTechPart(sPathNB, vParams[0].FILENAME, vParams[0].NAME, vParams[0].LINK);
        } else if (vParams.size() > 1) {
            ComboBox1->clear();
            TTechTSelectDialog1 select(this);
            for (const TTechTParts::Param1& p : vParams) {
                // Both lists are filled in the order of vParams, so a row number in either is an
                // index into it.
                ComboBox1->addItem(CodePage::fromOem(p.NAME));
                select.ListBox1->addItem(CodePage::fromOem(p.NAME));
            }
            // A combo box selects its first item by itself. With -1, a cancelled choice leaves
            // nothing selected and no part open.
            ComboBox1->setCurrentIndex(-1);
            select.FormActivate();
            if (ui::execDialog(select) == QDialog::Accepted && select.ListBox1->currentRow() >= 0) {
                // Setting the index does not emit activated, so the change is handled by an
                // explicit call.
                ComboBox1->setCurrentIndex(select.ListBox1->currentRow());
                ComboBox1Change();
            }
        }
        return;
    }
    Label1->setText(QStringLiteral("Сборник:"));
    ComboBox1->clear();
    // The first collection stays selected when none matches sKodSbornik.
    int current = 0;
    const QList<TTechTParts::Sbornik> sborniki = TTechTParts::ListSborniki(m_form, sPathNB, sTipNB);
    for (int i = 0; i < sborniki.size(); ++i) {
        ComboBox1->addItem(sborniki[i].Item());
        if (sborniki[i].Kod == sKodSbornik)
            current = i;
    }
    if (ComboBox1->count() > 0)
        ComboBox1->setCurrentIndex(current);
    // Without a current collection the list is offered, but nothing opens until the user picks an
    // item.
    if (!sKodSbornik.isEmpty())
        ComboBox1Change();
}

// Opens the part described by one row, whose texts are in the OEM code page. A missing document
// leaves a blank page, a warning and the result false.
bool TTechTDialog1::OpenTechPart(const QString& pathNB, const QByteArray& fileName, const QByteArray& name,
                                 const QByteArray& link)
{
    const QString title = CodePage::fromOem(name).trimmed();
    setWindowTitle(QStringLiteral("Тех. часть: \"") + title + u'"');
    const std::optional<QString> document = TTechTParts::DocumentOfRow(pathNB, fileName);
    if (!document) {
        CppWebBrowser1->Blank();
        warn(QStringLiteral("Тех. часть: \"") + title + QStringLiteral("\" не найдена!"));
        return false;
    }
    QUrl url = QUrl::fromLocalFile(*document);
    const QString anchor = CodePage::fromOem(link).trimmed();
    // The link becomes the URL fragment: "p5" opens the document at its anchor p5, an empty link
    // at the top.
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    CppWebBrowser1->Navigate(url);
    return true;
}

// The counterpart of OpenTechPart for the mode without the parts file: the document is looked up
// by collection code and has no anchor.
void TTechTDialog1::OpenTechPartSbornik(const QString& kodSbornik)
{
    setWindowTitle(QStringLiteral("Техническая часть сборника: ") + kodSbornik);
    const std::optional<QString> document = m_parts.DocumentOfSbornik(sPathNB, kodSbornik, sTipNB);
    if (!document) {
        CppWebBrowser1->Blank();
        warn(QStringLiteral("Тех. часть для сборника ") + kodSbornik + QStringLiteral(" не найдена!"));
        return;
    }
    CppWebBrowser1->Navigate(QUrl::fromLocalFile(*document));
}

void TTechTDialog1::ComboBox1Change()
{
    const int item = ComboBox1->currentIndex();
    if (item < 0)
        return;
    if (ttExists()) {
        // Guards against a list row that has no entry in vParams.
        if (size_t(item) < vParams.size())
            OpenTechPart(sPathNB, vParams[size_t(item)].FILENAME, vParams[size_t(item)].NAME,
                         vParams[size_t(item)].LINK);
    } else {
        // The code is the text before the first colon, so an item "06: name" yields "06".
        OpenTechPartSbornik(ComboBox1->itemText(item).section(u':', 0, 0));
    }
    // Moves the focus off the list, so that the arrow keys scroll the document instead of changing
    // the selection.
    if (CppWebBrowser1->focusPolicy() != Qt::NoFocus)
        CppWebBrowser1->setFocus();
}

// Saves the zoom, then opens the selected part again so that the new factor is applied on load. A
// page reached through a link gives way to that part.
void TTechTDialog1::TTScaleComboBox1Change()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    TTechTParts::WriteScale(state.GetIniFileName(), TTScaleComboBox1->currentIndex());
    if (ComboBox1->count() == 0 && vParams.size() == 1)
        OpenTechPart(sPathNB, vParams[0].FILENAME, vParams[0].NAME, vParams[0].LINK);
    else
        ComboBox1Change();
}

void TTechTDialog1::CppWebBrowser1DocumentComplete()
{
    CppWebBrowser1->ApplyZoom(TTechTParts::ScaleFactor(TTScaleComboBox1->currentIndex()));
}

void TTechTDialog1::BackButton1Click()
{
    // The history holds addresses, not part names, so the title falls back to the neutral one.
    setWindowTitle(kCaption);
    CppWebBrowser1->backward();
}

void TTechTDialog1::ForwardButton1Click()
{
    setWindowTitle(kCaption);
    CppWebBrowser1->forward();
}

// QDialog handles Escape on the press; this also closes the window when a child widget has used up
// the press.
void TTechTDialog1::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        reject();
    else
        QDialog::keyReleaseEvent(event);
}
