/*
 * Exercises the user-interface services behind their global entry points: the scripted ones answer
 * from what a test has queued, while the Qt ones show a real message box or hand a file to the
 * desktop. A test that installs a scripted service passes the address of a local object, so it
 * installs nullptr again before that object goes out of scope. The tests of real boxes press a
 * button from a timer that fires inside the modal loop. The desktop test puts its own folder in
 * front of PATH while a helper object lives, so that openUrl runs a script with a chosen exit
 * status.
 */
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/QtServices.h"
#include "platform/ui/Scripted.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

namespace {

using ui::MsgButtons;
using ui::MsgIcon;
using ui::MsgResult;

TEST(ScriptedMessages, AnswersFromTheQueueAndRecords)
{
    ui::ScriptedMessages m;
    ui::installMessages(&m);
    // The queued text has to be a part of the box's text, not the whole: "Удалить" fits "Удалить
    // позицию?".
    m.expect(QStringLiteral("Удалить"), MsgResult::Yes);
    m.expect(QString()); // any text, default button
    EXPECT_EQ(ui::messageBox(QStringLiteral("Удалить позицию?"), QStringLiteral("Kalmora"), MsgButtons::YesNo,
                             MsgIcon::Question),
              MsgResult::Yes);
    // The last argument is the default button counted from 1, so 2 of OK and Cancel is Cancel,
    // which an expectation queued without an answer gives back.
    EXPECT_EQ(ui::messageBox(QStringLiteral("Готово"), QStringLiteral("c"), MsgButtons::OkCancel, MsgIcon::None, 2),
              MsgResult::Cancel);
    EXPECT_EQ(m.pending(), 0);
    ASSERT_EQ(m.shown().size(), 2);
    EXPECT_EQ(m.shown()[0].icon, MsgIcon::Question);
    ui::installMessages(nullptr);
}

TEST(ScriptedMessages, UnexpectedBoxIsReportedAndAnsweredSafely)
{
    ui::ScriptedMessages m;
    QStringList reported;
    m.onUnexpected = [&](const QString& d) { reported.append(d); };
    ui::installMessages(&m);
    // Fits neither box below, so it is still queued at the end: an unexpected box uses up no
    // expectation, and pending() stays 1.
    m.expect(QStringLiteral("other"));
    // With nothing queued for it a box is answered with Cancel if it has that button, and with No
    // if it offers just Yes and No.
    EXPECT_EQ(ui::messageBox(QStringLiteral("Сохранить?"), QString(), MsgButtons::YesNoCancel), MsgResult::Cancel);
    EXPECT_EQ(ui::messageBox(QStringLiteral("Да?"), QString(), MsgButtons::YesNo), MsgResult::No);
    EXPECT_EQ(reported.size(), 2);
    EXPECT_EQ(m.pending(), 1);
    ui::installMessages(nullptr);
}

TEST(ScriptedProgress, CancelsAtTheAskedValueAndOnlyThatRun)
{
    ui::ScriptedProgress p;
    // Holds for the next run begun and is used up by it: the second run goes to 100 without a
    // cancel.
    p.cancelNextAt(3);
    {
        // f goes out of scope before the next run begins, and no call ends the run explicitly, yet
        // it must be recorded as finished.
        auto f = p.begin(QStringLiteral("Работа"));
        f->setRange(10);
        int steps = 0;
        // The third step brings the value to 3 and sets the cancel, so the loop leaves with steps
        // at 3; the bound of 10 ends it if no cancel comes.
        while (!f->isCanceled() && steps < 10) {
            f->step();
            ++steps;
        }
        EXPECT_EQ(steps, 3);
    }
    auto again = p.begin(QStringLiteral("Снова"));
    again->setValue(100);
    EXPECT_FALSE(again->isCanceled());
    ASSERT_EQ(p.runs().size(), 2);
    EXPECT_TRUE(p.runs()[0].finished);
    EXPECT_EQ(p.runs()[0].lastValue, 3);
}

TEST(Feedback, ResetClearsCancel)
{
    ui::SilentFeedback f;
    f.cancel();
    EXPECT_TRUE(f.isCanceled());
    f.reset();
    EXPECT_FALSE(f.isCanceled());
}

TEST(ScriptedDialogs, ScriptDrivesTheDialog)
{
    ui::ScriptedDialogs d;
    QStringList unexpected;
    d.onUnexpected = [&](const QString& s) { unexpected.append(s); };
    ui::installDialogs(&d);

    QDialog dialog;
    auto* edit = new QLineEdit(&dialog);
    auto* ok = new QPushButton(&dialog);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    // Plays the user while execDialog runs: fills the field, clicks, and returns the dialog's
    // result. The script is found by the class name, as the dialog has neither title nor object
    // name.
    d.expect(QStringLiteral("QDialog"), [&](QDialog&) {
        edit->setText(QStringLiteral("Н123"));
        ok->click();
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(ui::execDialog(dialog), QDialog::Accepted);
    EXPECT_EQ(edit->text(), QStringLiteral("Н123"));
    // The single script went to the first call, so this one is reported as unexpected and
    // rejected.
    EXPECT_EQ(ui::execDialog(dialog), QDialog::Rejected);
    EXPECT_EQ(unexpected.size(), 1);
    ui::installDialogs(nullptr);
}

TEST(QtMessages, ShowsTheBoxAndReturnsTheButtonPressed)
{
    ui::QtMessages qt;
    struct Case {
        MsgButtons buttons;
        QMessageBox::StandardButton press;
        MsgResult expected;
    };
    const Case cases[] = {
        {MsgButtons::YesNo, QMessageBox::No, MsgResult::No},
        {MsgButtons::YesNoCancel, QMessageBox::Yes, MsgResult::Yes},
        {MsgButtons::OkCancel, QMessageBox::Cancel, MsgResult::Cancel},
        {MsgButtons::AbortRetryIgnore, QMessageBox::Retry, MsgResult::Retry},
    };
    for (const Case& c : cases) {
        QString seenTitle;
        // Has to be set before show(), which blocks until the box closes; the timer then fires in
        // the box's own event loop.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seenTitle = box->windowTitle();
            box->button(c.press)->click();
        });
        ui::MessageRequest r;
        r.text = QStringLiteral("Текст");
        r.caption = QStringLiteral("Заголовок");
        r.buttons = c.buttons;
        r.icon = MsgIcon::Warning;
        EXPECT_EQ(qt.show(r), c.expected);
        EXPECT_EQ(seenTitle, QStringLiteral("Заголовок"));
    }
}

TEST(QtMessages, TheStandardButtonsSpeakRussian)
{
    ASSERT_TRUE(ui::installQtTranslations()) << "qt6-translations-l10n is not installed";
    ui::QtMessages qt;
    QStringList texts;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // The & marks a button's shortcut letter and the order of buttons depends on the platform
        // style, so the marks are removed here and the texts sorted before the comparison.
        for (QAbstractButton* b : box->buttons())
            texts << b->text().remove(u'&');
        box->button(QMessageBox::Cancel)->click();
    });
    ui::MessageRequest r;
    r.text = QStringLiteral("Сохранить изменения позиции?");
    r.caption = QStringLiteral("Редактирование норматива");
    r.buttons = MsgButtons::YesNoCancel;
    r.icon = MsgIcon::Question;
    EXPECT_EQ(qt.show(r), MsgResult::Cancel);
    texts.sort();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Да"), QStringLiteral("Нет"), QStringLiteral("Отмена")}));
}

} // namespace

namespace {

// A stand-in for xdg-open on PATH that records the file and exits with `status`.
class FakeOpener {
public:
    // The first arg() fills %1 with the path of the record, the second fills %2 with the status.
    // Standing first in PATH, this xdg-open is found before an installed one.
    explicit FakeOpener(int status)
    {
        const QString script = dir.filePath(QStringLiteral("xdg-open"));
        QFile f(script);
        f.open(QIODevice::WriteOnly);
        f.write(QStringLiteral("#!/bin/sh\necho \"$1\" > \"%1\"\nexit %2\n")
                    .arg(dir.filePath(QStringLiteral("opened")))
                    .arg(status)
                    .toUtf8());
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        oldPath = qgetenv("PATH");
        qputenv("PATH", dir.path().toUtf8() + ':' + oldPath);
    }
    // Runs before the members are destroyed, so PATH no longer names the folder when it is
    // deleted.
    ~FakeOpener() { qputenv("PATH", oldPath); }
    // Empty if the script has not run; trimmed() takes off the line end that echo adds.
    QString opened() const
    {
        QFile f(dir.filePath(QStringLiteral("opened")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    }

    QTemporaryDir dir;
    QByteArray oldPath;
};

} // namespace

// xdg-open says by its exit status whether a program took the file: a type
// the desktop has no program for is not reported as opened.
TEST(QtDesktop, AFileIsOpenedOnlyWhenTheDesktopsOpenerTookIt)
{
    QTemporaryDir docs;
    const QString document = docs.filePath(QStringLiteral("отчет.rtf"));
    QFile(document).open(QIODevice::WriteOnly);
    // The recorded path is compared for the refused statuses too: the opener was run with the
    // file, and its status alone turns the answer to false.
    for (const auto& [status, taken] : {std::pair{0, true}, {3, false}, {4, false}}) {
        FakeOpener opener(status);
        EXPECT_EQ(ui::QtDesktop().openUrl(QUrl::fromLocalFile(document)), taken) << "exit status " << status;
        EXPECT_EQ(opener.opened(), document);
    }
}
