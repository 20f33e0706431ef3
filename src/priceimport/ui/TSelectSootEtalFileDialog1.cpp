#include "priceimport/ui/TSelectSootEtalFileDialog1.h"

#include "platform/base/Exceptions.h"
#include "platform/base/NativePath.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Named.h"
#include "platform/ui/TInputBoxDialog1.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

const QString TSelectSootEtalFileDialog1::kCaption = QStringLiteral("Выбор файла соответствия ресурсов");

namespace {

const QString kTabBase = QStringLiteral("Текущая НБ");
const QString kTabShared = QStringLiteral("Все НБ");

QString sharedFolder(const QString& dictFolder)
{
    return NativePath::fromNative(dictFolder).file(u"SOOTETAL").str();
}

bool yes(const QString& text)
{
    return ui::messageBox(text, TSelectSootEtalFileDialog1::kCaption, ui::MsgButtons::YesNoCancel,
                          ui::MsgIcon::Question, 1, true) == ui::MsgResult::Yes;
}

void warn(const QString& text)
{
    ui::messageBox(text, TSelectSootEtalFileDialog1::kCaption, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
}

// Throws the writer's refusal so that the runner puts its writes back.
void mustBeDone(const soot::Written& w)
{
    if (w.done)
        return;
    if (w.message.isEmpty())
        throw EAbort();
    throw EBaseLocExcept(w.message);
}

} // namespace

TSelectSootEtalFileDialog1::TSelectSootEtalFileDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TSelectSootEtalFileDialog1"));
    setWindowTitle(kCaption);
    resize(566, 626);
    auto* v = new QVBoxLayout(this);
    TabControl1 = ui::named(new QTabBar, "TabControl1");
    TabControl1->addTab(kTabBase);
    v->addWidget(TabControl1);
    ListBox1 = ui::named(new QListWidget, "ListBox1");
    ListBox1->setAccessibleName(QStringLiteral("Файлы соответствия"));
    v->addWidget(ListBox1, 1);

    auto* grid = new QGridLayout;
    auto pair = [&](int row, const QString& caption, QLineEdit*& version, const char* versionName,
                    QPlainTextEdit*& memo, const char* memoName) {
        auto* label = new QLabel(caption);
        auto* versionLabel = new QLabel(QStringLiteral("Версия:"));
        version = ui::named(new QLineEdit, versionName);
        version->setReadOnly(true);
        version->setAccessibleName(caption + QStringLiteral(", версия"));
        versionLabel->setBuddy(version);
        memo = ui::named(new QPlainTextEdit, memoName);
        memo->setReadOnly(true);
        memo->setAccessibleName(caption);
        grid->addWidget(label, row, 0);
        grid->addWidget(versionLabel, row, 1);
        grid->addWidget(version, row, 2);
        grid->addWidget(memo, row + 1, 0, 1, 3);
    };
    pair(0, QStringLiteral("Исходная нормативная база"), VersionNBEdit1, "VersionNBEdit1", Memo1, "Memo1");
    pair(2, QStringLiteral("Текущая нормативная база"), VersionNBEdit2, "VersionNBEdit2", Memo2, "Memo2");
    ChangeNBButton1 = ui::named(new QPushButton(QStringLiteral("Поменять НБ местами")), "ChangeNBButton1");
    ChangeNBButton1->setToolTip(QStringLiteral("Поменять НБ местами"));
    grid->addWidget(ChangeNBButton1, 4, 0, 1, 3);
    v->addLayout(grid);

    // Kept hidden: the switch keeps the value it is given.
    AddFileSootCheckBox1 = ui::named(new QCheckBox(QStringLiteral("Дополнять файл соответствия новыми ресурсами")),
                                     "AddFileSootCheckBox1");
    AddFileSootCheckBox1->setVisible(false);
    v->addWidget(AddFileSootCheckBox1);

    auto* files = new QHBoxLayout;
    NewFileButton1 = ui::named(new QPushButton(QStringLiteral("Создать новый файл соответствия")), "NewFileButton1");
    ViewFileButton1 = ui::named(new QPushButton(QStringLiteral("Просмотр файла")), "ViewFileButton1");
    NewFileButton1->setVisible(false);
    ViewFileButton1->setVisible(false);
    files->addWidget(NewFileButton1);
    files->addWidget(ViewFileButton1);
    files->addStretch();
    v->addLayout(files);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    DeleteFileSootItem1 = PopupMenu1->addAction(QStringLiteral("Удалить"));
    DeleteFileSootItem1->setObjectName(QStringLiteral("DeleteFileSootItem1"));

    OkButton1 = ui::named(new QPushButton(QStringLiteral("Принять")), "OkButton1");
    CancelButton1 = ui::named(new QPushButton(QStringLiteral("Отменить")), "CancelButton1");
    OkButton1->setDefault(true);
    v->addLayout(ui::RightAlignedRow({OkButton1, CancelButton1}));

    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
    connect(ListBox1, &QListWidget::itemActivated, this, [this] { OkButton1Click(); });
    connect(ChangeNBButton1, &QPushButton::clicked, this, [this] { ChangeNBButton1Click(); });
    connect(OkButton1, &QPushButton::clicked, this, [this] { OkButton1Click(); });
    connect(CancelButton1, &QPushButton::clicked, this, [this] {
        WriteDescriptions();
        reject();
    });
    connect(NewFileButton1, &QPushButton::clicked, this, [this] { NewFileButton1Click(); });
    connect(ViewFileButton1, &QPushButton::clicked, this, [this] { ViewFileButton1Click(); });
    connect(DeleteFileSootItem1, &QAction::triggered, this, [this] { DeleteFileSootItem1Click(); });
    connect(TabControl1, &QTabBar::currentChanged, this, [this](int tab) {
        WriteDescriptions();
        ReadFileList(tab, QString());
    });
    ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ListBox1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (m_editing.readOnly)
            return;
        UpdateControls();
        PopupMenu1->popup(ListBox1->viewport()->mapToGlobal(at));
    });
    for (QWidget* w : {static_cast<QWidget*>(Memo1), static_cast<QWidget*>(Memo2),
                       static_cast<QWidget*>(VersionNBEdit1), static_cast<QWidget*>(VersionNBEdit2)})
        w->installEventFilter(this);
}

void TSelectSootEtalFileDialog1::SetEditing(Editing editing)
{
    m_editing = std::move(editing);
    NewFileButton1->setVisible(!m_editing.readOnly && bool(m_editing.run));
    ViewFileButton1->setVisible(bool(m_editing.edit));
    const bool shared =
        !m_editing.dictFolder.isEmpty() &&
        QFileInfo::exists(NativePath::fromNative(sharedFolder(m_editing.dictFolder)).file(soot::kListName).str());
    const QSignalBlocker quiet(TabControl1);
    while (TabControl1->count() > 1)
        TabControl1->removeTab(1);
    if (shared)
        TabControl1->addTab(kTabShared);
}

bool TSelectSootEtalFileDialog1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut)
        WriteDescriptions();
    return QDialog::eventFilter(watched, event);
}

QString TSelectSootEtalFileDialog1::TabFolder() const
{
    return TabControl1->currentIndex() == 1 ? sharedFolder(m_editing.dictFolder) : m_baseFolder;
}

QString TSelectSootEtalFileDialog1::TabList() const
{
    return TabControl1->currentIndex() == 1 ? NativePath::fromNative(TabFolder()).file(soot::kListName).str()
                                            : m_listPath;
}

void TSelectSootEtalFileDialog1::refused(const QString& name)
{
    warn(QStringLiteral("Имя файла в списке не допускается: ") + name.trimmed());
}

std::optional<QString> TSelectSootEtalFileDialog1::selectedPath(bool warnRefused)
{
    const int i = ListBox1->currentRow();
    if (i < 0 || size_t(i) >= m_entries.size())
        return std::nullopt;
    const QString name = m_entries[size_t(i)].File.trimmed();
    if (!soot::IsBareFileName(name)) {
        if (warnRefused)
            refused(name);
        return std::nullopt;
    }
    return NativePath::fromNative(TabFolder()).file(name).str();
}

bool TSelectSootEtalFileDialog1::Open()
{
    if (ReadFileList(0, QString()))
        return true;
    if (TabControl1->count() < 2)
        return false;
    const QSignalBlocker quiet(TabControl1);
    TabControl1->setCurrentIndex(1);
    return ReadFileList(1, QString());
}

void TSelectSootEtalFileDialog1::UpdateControls()
{
    DeleteFileSootItem1->setEnabled(!m_entries.empty());
    const int i = ListBox1->currentRow();
    const bool named =
        i >= 0 && size_t(i) < m_entries.size() && soot::IsBareFileName(m_entries[size_t(i)].File.trimmed());
    // The base file shown alone has no row to describe.
    const bool listed = QFileInfo::exists(TabList());
    const bool locked = m_entries.empty() || m_editing.readOnly || !m_editing.run || !named || !listed;
    for (QWidget* w : {static_cast<QWidget*>(Memo1), static_cast<QWidget*>(Memo2),
                       static_cast<QWidget*>(VersionNBEdit1), static_cast<QWidget*>(VersionNBEdit2)}) {
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setReadOnly(locked);
        if (auto* m = qobject_cast<QPlainTextEdit*>(w))
            m->setReadOnly(locked);
        QPalette p = w->palette();
        p.setColor(QPalette::Base, locked ? QColor(224, 224, 224) : palette().color(QPalette::Base));
        w->setPalette(p);
    }
}

void TSelectSootEtalFileDialog1::WriteDescriptions()
{
    if (m_shown < 0 || size_t(m_shown) >= m_entries.size() || Memo1->isReadOnly())
        return;
    stParam& p = m_entries[size_t(m_shown)];
    const bool reverse = p.Reverse != 0;
    struct Field {
        const char* name;
        QString* kept;
        QString text;
    };
    auto line = [](QString t) {
        t.remove(u'\r');
        t.remove(u'\n');
        return t.trimmed();
    };
    const Field fields[] = {
        {reverse ? "NAIM2" : "NAIM", reverse ? &p.NAIM2 : &p.NAIM, line(Memo1->toPlainText())},
        {reverse ? "VERSION2" : "VERSION", reverse ? &p.VERSION2 : &p.VERSION, line(VersionNBEdit1->text())},
        {reverse ? "NAIM" : "NAIM2", reverse ? &p.NAIM : &p.NAIM2, line(Memo2->toPlainText())},
        {reverse ? "VERSION" : "VERSION2", reverse ? &p.VERSION : &p.VERSION2, line(VersionNBEdit2->text())},
    };
    const QString list = TabList(), file = p.File;
    for (const Field& f : fields) {
        if (f.text == *f.kept)
            continue;
        bool written = false;
        if (m_editing.run(TabFolder(), QStringLiteral("Описание файла соответствия"),
                          [&] { written = soot::WriteListField(list, file, f.name, f.text); }) &&
            written)
            *f.kept = f.text;
    }
}

bool TSelectSootEtalFileDialog1::ReadFileList(int tab, const QString& preselect)
{
    ListBox1->clear();
    m_shown = -1;
    std::optional<std::vector<stParam>> entries;
    if (tab == 1) {
        const QString list = NativePath::fromNative(sharedFolder(m_editing.dictFolder)).file(soot::kListName).str();
        if (QFileInfo::exists(list))
            entries = soot::ReadFileList(list, m_version);
    } else {
        entries = soot::BaseFileList(m_listPath, m_baseFolder, m_version);
    }
    if (!entries) {
        m_entries.clear();
        UpdateControls();
        return false;
    }
    m_entries = *entries;
    int row = 0;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        ListBox1->addItem(m_entries[i].File);
        if (!preselect.isEmpty() && m_entries[i].File.trimmed().toLower() == preselect.trimmed().toLower())
            row = int(i);
    }
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(row);
    ListBox1Click();
    ListBox1->setFocus();
    return true;
}

void TSelectSootEtalFileDialog1::NewFileButton1Click()
{
    if (m_editing.readOnly || !m_editing.run)
        return;
    WriteDescriptions();
    const QString folder = TabFolder();
    QString typed;
    for (;;) {
        TInputBoxDialog1 box(this);
        box.SetParams(QStringLiteral("Создание нового файла"), QStringLiteral("Введите имя файла:"), typed);
        if (box.Execute() != QDialog::Accepted)
            return;
        typed = box.GetValue().trimmed();
        if (typed.isEmpty())
            continue;
        const std::optional<QString> name = soot::TypedTableName(typed);
        if (!name) {
            warn(QStringLiteral("Имя файла не допускается: ") + typed);
            continue;
        }
        if (QFileInfo::exists(NativePath::fromNative(folder).file(*name).str())) {
            warn(QStringLiteral("Файл ") + *name + QStringLiteral(" уже существует в текущей нормативной базе!"));
            continue;
        }
        if (m_editing.run(folder, QStringLiteral("Создать новый файл соответствия"),
                          [&] { mustBeDone(soot::CreateFileSoot(folder, m_editing.programFolder, *name)); }))
            ReadFileList(TabControl1->currentIndex(), *name);
        return;
    }
}

void TSelectSootEtalFileDialog1::DeleteFileSootItem1Click()
{
    if (m_editing.readOnly || !m_editing.run)
        return;
    const int i = ListBox1->currentRow();
    if (i < 0 || size_t(i) >= m_entries.size())
        return;
    const QString name = m_entries[size_t(i)].File.trimmed();
    if (!soot::IsBareFileName(name)) {
        refused(name);
        return;
    }
    if (!QFileInfo::exists(TabList()))
        return; // the base file shown alone
    if (!yes(QStringLiteral("Удалить файл соответствия ресурсов ") + name + u'?'))
        return;
    if (!yes(QStringLiteral("Вы уверены что хотите удалить файл соответствия ресурсов ") + name +
             QStringLiteral(" без возможности восстановления?")))
        return;
    const QString folder = TabFolder(), list = TabList();
    m_editing.run(folder, QStringLiteral("Удалить"), [&] { mustBeDone(soot::DeleteFileSoot(list, folder, name)); });
    m_entries.erase(m_entries.begin() + i);
    QString next;
    if (!m_entries.empty())
        next = m_entries[std::min(size_t(i), m_entries.size() - 1)].File;
    ReadFileList(TabControl1->currentIndex(), next);
}

void TSelectSootEtalFileDialog1::ViewFileButton1Click()
{
    if (!m_editing.edit)
        return;
    WriteDescriptions();
    const int i = ListBox1->currentRow();
    const bool reverse = i >= 0 && size_t(i) < m_entries.size() && m_entries[size_t(i)].Reverse != 0;
    if (i >= 0 && size_t(i) < m_entries.size()) {
        const std::optional<QString> path = selectedPath(true);
        if (!path)
            return;
        m_editing.edit(*path, reverse);
    } else {
        m_editing.edit(QString(), false);
    }
}

void TSelectSootEtalFileDialog1::SetParams(bool add, const QString& baseFolder, const QString& listPath,
                                           const QString& nbIni)
{
    m_add = add;
    AddFileSootCheckBox1->setChecked(add);
    m_baseFolder = baseFolder;
    m_listPath = listPath;
    m_nbIni = nbIni;
    m_version = soot::ReadVersionNB(nbIni);
}

bool TSelectSootEtalFileDialog1::ReadFileList()
{
    return ReadFileList(0, QString());
}

int TSelectSootEtalFileDialog1::GetItemIndex() const
{
    return ListBox1->currentRow();
}

QString TSelectSootEtalFileDialog1::GetFileSoot(bool& reverse) const
{
    reverse = m_chosenReverse;
    return m_chosenPath;
}

void TSelectSootEtalFileDialog1::ListBox1Click()
{
    WriteDescriptions();
    m_shown = -1;
    const QSignalBlocker q1(Memo1), q2(Memo2), q3(VersionNBEdit1), q4(VersionNBEdit2);
    Memo1->clear();
    Memo2->clear();
    VersionNBEdit1->clear();
    VersionNBEdit2->clear();
    const int i = ListBox1->currentRow();
    if (i < 0 || size_t(i) >= m_entries.size())
        return;
    const stParam& p = m_entries[size_t(i)];
    const bool reverse = p.Reverse != 0;
    VersionNBEdit1->setText(reverse ? p.VERSION2 : p.VERSION);
    Memo1->setPlainText(reverse ? p.NAIM2 : p.NAIM);
    VersionNBEdit2->setText(reverse ? p.VERSION : p.VERSION2);
    Memo2->setPlainText(reverse ? p.NAIM : p.NAIM2);
    m_shown = i;
    UpdateControls();
}

void TSelectSootEtalFileDialog1::ChangeNBButton1Click()
{
    const int i = ListBox1->currentRow();
    if (i < 0 || size_t(i) >= m_entries.size())
        return;
    stParam& p = m_entries[size_t(i)];
    p.Reverse = p.Reverse ? 0 : 1;
    ListBox1Click();
}

void TSelectSootEtalFileDialog1::OkButton1Click()
{
    WriteDescriptions();
    m_add = AddFileSootCheckBox1->isChecked();
    const int i = ListBox1->currentRow();
    if (i >= 0 && size_t(i) < m_entries.size()) {
        const std::optional<QString> path = selectedPath(true);
        if (!path)
            return;
        m_chosenPath = *path;
        m_chosenReverse = m_entries[size_t(i)].Reverse != 0;
    }
    accept();
}
