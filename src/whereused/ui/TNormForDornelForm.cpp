/*
 * Lets the user pick a workbook, read a rate from its sheets and accept the window with it.
 * OpenButtonClick opens the workbook window and numbers its sheets in m_sheets; ReadButtonClick
 * turns those numbers into requests, has the workbook fill them and gives them to m_reader.
 * Reading depends on m_opened, m_book and m_sheets together, and saving on a finished reading.
 */
#include "whereused/ui/TNormForDornelForm.h"

#include "platform/ui/DialogRunner.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/Named.h"
#include "priceimport/ui/TOleContainerForm.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

const QString TNormForDornelForm::kFilter = QStringLiteral("Excel (*.xlsx);;Excel 1997 (*.xls);;Все файлы (*)");

TNormForDornelForm::TNormForDornelForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TNormForDornelForm"));
    setWindowTitle(QStringLiteral("Загрузить расценку из Excel"));
    resize(640, 480);
    MainPanel = ui::named(new QWidget(this), "MainPanel");
    ListBox = ui::named(new QListWidget(MainPanel), "ListBox");
    auto* main = new QVBoxLayout(MainPanel);
    main->setContentsMargins(0, 0, 0, 0);
    main->addWidget(ListBox);
    ButtonsPanel = ui::named(new QWidget(this), "ButtonsPanel");
    OpenButton = ui::named(new QPushButton(QStringLiteral("Открыть"), ButtonsPanel), "OpenButton");
    ReadButton = ui::named(new QPushButton(QStringLiteral("Прочитать"), ButtonsPanel), "ReadButton");
    SaveButton = ui::named(new QPushButton(QStringLiteral("Сохранить"), ButtonsPanel), "SaveButton");
    SaveButton->setEnabled(false);
    auto* buttons = new QHBoxLayout(ButtonsPanel);
    buttons->addStretch();
    for (QPushButton* b : {OpenButton, ReadButton, SaveButton}) {
        // Keeps Enter from pressing one of these buttons just because it has the focus.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MainPanel, 1);
    layout->addWidget(ButtonsPanel);
    connect(OpenButton, &QPushButton::clicked, this, [this] { OpenButtonClick(); });
    connect(ReadButton, &QPushButton::clicked, this, [this] { ReadButtonClick(); });
    connect(SaveButton, &QPushButton::clicked, this, [this] { SaveButtonClick(); });
}

// The workbook window, a window of its own owned by the reader, goes with it.
TNormForDornelForm::~TNormForDornelForm() = default;

void TNormForDornelForm::OpenButtonClick()
{
    // Reset before the file choice, so after a cancelled choice ReadButtonClick does nothing until
    // a workbook has been opened.
    m_opened = false;
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setWindowTitle(QStringLiteral("Открыть"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(kFilter);
    if (ui::execDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // At most one workbook window is kept: the previous one goes before the next is made, and
    // deleting it sets the QPointer to null.
    if (m_book) {
        m_book->close();
        delete m_book.data();
    }
    // The callback empties m_sheets, which is one of the conditions that make ReadButtonClick
    // return early.
    m_book = new TOleContainerForm(this, [this](TOleContainerForm*) { m_sheets.clear(); });
    m_opened = m_book->OpenWorkbook(dialog.selectedFiles().front());
    if (m_opened) {
        m_sheets.clear();
        QStringList names;
        m_book->GetSheetNames(names);
        m_book->show();
        // Sheet numbers start at 1 while the names start at 0: names[0] is stored under 1.
        for (int i = 0; i < int(names.size()); ++i)
            m_sheets[i + 1] = names[i];
    }
    // A rate read earlier stays in m_reader, but the button waits for a new reading.
    SaveButton->setEnabled(false);
    raise();
    activateWindow();
}

void TNormForDornelForm::ReadButtonClick()
{
    if (!m_opened || !m_book || m_sheets.empty())
        return;
    std::map<int, CsExcelData> requests;
    // The keys say which sheets are wanted; the empty values are there for ReadSheets to fill
    // before ReadRate takes the same map.
    for (const auto& [number, name] : m_sheets)
        requests[number] = CsExcelData();
    ui::SilentFeedback quiet;
    m_book->ReadSheets(requests, quiet);
    m_reader.ReadRate(requests);
    SaveButton->setEnabled(true);
    ShowNorm();
}

void TNormForDornelForm::SaveButtonClick()
{
    // Without a rate the window stays open, also when this method is called directly and not
    // through the button.
    if (GetNorm())
        accept();
}

void TNormForDornelForm::ShowNorm()
{
    ListBox->clear();
    ListBox->addItems(m_reader.ShowNorm());
}
