/*
 * Writes a small catalogue from a table held in the code, then an HTML document that it links to
 * one of the folders. Parents come before children: the tree makes a folder, WPopravkiMDS opens it
 * and adds its section, and the corrections go under the id that the section received. The first
 * failure of a checked step returns false and leaves what was written so far in place.
 */
#include "corrections/DemoCatalogue.h"

#include "corrections/WMDSPopravkiTreeView.h"
#include "corrections/WPopravkiMDS.h"
#include "platform/base/CodePage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace corrections {

bool WriteDemoCatalogue(const QString& programDir)
{
    // The names and the code are converted with fromUtf8 and may hold Cyrillic; the value, like a
    // folder's subdir and tip, goes through fromLatin1 and has to stay ASCII.
    struct Correction {
        const char* code;
        const char* shortName;
        const char* fullName;
        const char* h;
        const char* value;
        bool demontage;
    };
    struct Folder {
        const char* subdir;
        const char* tip;
        const char* name;
        const char* section;
        QList<Correction> corrections;
    };
    const QList<Folder> folders = {
        {"MDS81-35",
         "G",
         "МДС 81-35.2004 Методика определения стоимости строительной продукции",
         "Приложение 1. Условия производства работ",
         {{"1.1", "п.1.1", "Производство работ в охранной зоне действующей воздушной линии электропередачи", "5", "1.2",
           false},
          {"1.2", "п.1.2", "Разборка и демонтаж конструкций", "3", "0.8", true}}},
        {"MDS81-36",
         "G",
         "МДС 81-36.2004 Указания по применению федеральных единичных расценок",
         "Раздел 2. Стесненные условия",
         {{"2.1", "п.2.1", "Стесненные условия в застроенной части города", "5", "1.15", false}}},
        {"MTSN",
         "M",
         "МТСН 81-98 Поправки к сметным нормам",
         "Раздел 1. Общие положения",
         {{"1", "п.1", "Работы в зимнее время", "48", "1.1", false}}},
    };
    const QString root = WPopravkiMDS::GetRootDir(programDir);
    WMDSPopravkiTreeView tree;
    QList<WMDSPopravkiTreeView::stContent> list;
    // content.dbf is the sign that a catalogue is there; a root without it is not cleared. The
    // removal comes before tree.Open, so that the old tables are gone when the tree opens the
    // root.
    if (QFileInfo::exists(QDir(root).filePath(QStringLiteral("content.dbf"))))
        QDir(root).removeRecursively();
    if (!tree.Open(root, programDir, QStringLiteral("G"), list))
        return false;
    for (const Folder& f : folders) {
        WMDSPopravkiTreeView::stContent c;
        // VID tells the records apart: "B" for a folder here, "O" for a section and "P" for a
        // correction below.
        c.VID = QStringLiteral("B");
        c.NAME = QString::fromUtf8(f.name);
        c.SUBDIR = QString::fromLatin1(f.subdir);
        c.TIP_NB = QString::fromLatin1(f.tip);
        if (!tree.MakeFolder(c, programDir))
            return false;
        // Declared inside the loop, so one folder's object is destroyed before the next folder is
        // made and opened.
        WPopravkiMDS mds;
        if (!mds.Open(root, c.SUBDIR))
            return false;
        WPopravkiMDS::stPopravkaMDS section;
        section.ID_PARENT = WPopravkiMDS::kTopID;
        section.VID = QStringLiteral("O");
        section.SHORTNAME = QString::fromUtf8(f.section);
        // Receives the id of the new section. The corrections use it as ID_PARENT, so in MDS81-35
        // both 1.1 and 1.2 hang under the section and the section under kTopID.
        QString sectionId;
        if (!mds.AddPopravka(section, sectionId))
            return false;
        for (const Correction& k : f.corrections) {
            WPopravkiMDS::stPopravkaMDS p;
            p.ID_PARENT = sectionId;
            p.VID = QStringLiteral("P");
            p.CODE = QString::fromUtf8(k.code);
            // Just the dismantling correction, 1.2, gets "D"; the others have an empty TIP.
            p.TIP = k.demontage ? QStringLiteral("D") : QString();
            p.SHORTNAME = QString::fromUtf8(k.shortName);
            p.FullName = QString::fromUtf8(k.fullName);
            // The list takes pairs of texts, and each demo correction has one: 1.1 gets "5" with
            // "1.2".
            p.Koeffs = {{QString::fromLatin1(k.h), QString::fromLatin1(k.value)}};
            QString id;
            if (!mds.AddPopravka(p, id))
                return false;
        }
    }
    // The methodology document of MDS81-35, in 1251 with its doctype.
    const QString documents = QDir::cleanPath(root + QStringLiteral("/.."));
    // The charset in the meta tag has to agree with toAnsi, because HtmlSource chooses its
    // decoding by the declared charset. The markup is ASCII, so just the Russian texts need
    // converting.
    const QByteArray html =
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<html><head>"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\"><title>" +
        CodePage::toAnsi(QStringLiteral("МДС 81-35.2004")) + "</title></head><body>\r\n<p>" +
        CodePage::toAnsi(QStringLiteral("Производство работ в охранной зоне действующей воздушной линии "
                                        "электропередачи")) +
        "</p>\r\n<p>" + CodePage::toAnsi(QStringLiteral("Разборка и <b>демонтаж</b> конструкций")) +
        "</p>\r\n</body></html>\r\n";
    QFile file(documents + QStringLiteral("/mds81-35.htm"));
    // A write that stores fewer bytes than the document has also counts as a failure.
    if (!file.open(QIODevice::WriteOnly) || file.write(html) != html.size())
        return false;
    // Closing flushes the buffered bytes, so the document is written out before the folder is
    // linked to it.
    file.close();
    tree.SetFileName(QStringLiteral("MDS81-35"), QStringLiteral("mds81-35.htm"));
    return true;
}

} // namespace corrections
