// The folder's HTML document edited as its bytes. The fixtures are small
// documents written here: one in 1251 with a doctype, nested inline markup,
// one anchor and a link "other.htm#5"; one in UTF-8 with ² and ≤. Every
// expected text is the input with the tags named in the case put in or taken
// out by hand.

#include "corrections/HtmlSource.h"
#include "corrections/CatalogueDocuments.h"

#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "support/Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// 1251 bytes of a UTF-8 literal.
QByteArray ansi(const char* text)
{
    // A Cyrillic letter takes two bytes in the UTF-8 literal and one in 1251, so offsets must be
    // taken from the converted bytes.
    return CodePage::toAnsi(QString::fromUtf8(text));
}

// The CRLF line ends and the upper-case doctype matter: the tests compare whole documents, so a
// reformatted line or tag would show.
const char* const kAnsiDoc =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n"
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\"></head>\r\n"
    "<body><p>Пункт <b>1.1 <i>Охранная</i></b> зона</p>\r\n"
    "<p><a name=\"000012\" href=\"#000012\">Разборка</a> и <a href=\"other.htm#5\">см. 5</a></p>\r\n"
    "</body></html>\r\n";

// Neither ² nor ≤ exists in 1251, so a save in the wrong encoding could not give these bytes back.
const char* const kUtf8Doc = "<html><head><meta charset=\"utf-8\"></head><body>"
                             "<p>Площадь 10 м² при t ≤ 5</p></body></html>";

// A failed ASSERT leaves only this helper, which is why it returns void. The file is closed as f
// goes out of scope, so the bytes are on disk when the caller goes on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened reads as empty. The callers compare with non-empty documents, so a
// lost file fails the comparison.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The name must match to the character, leading zeros and trailing blanks included, while the case
// of the tag and the kind of quotes do not matter.
TEST(HtmlSource, AnchorsAreFoundByTheirExactName)
{
    HtmlSource doc;
    doc.SetBytes("<p><a name=\"12\" href=\"#12\">x</a><A NAME='012'>y</A><a name=\"12 \">z</a>"
                 "<a href=\"#12\">link</a><!-- <a name=\"12\"> --></p>");
    struct Case {
        const char* name;
        int found;
    };
    // "12" is found once: "012" and "12 " are other names, the link has only an href, and the last
    // tag stands in a comment. An empty name finds nothing.
    for (const Case& c : {Case{"12", 1}, Case{"012", 1}, Case{"12 ", 1}, Case{"1", 0}, Case{"", 0}})
        EXPECT_EQ(doc.FindAnchors(QString::fromLatin1(c.name)).size(), c.found) << "\"" << c.name << "\"";
    // A span holds four byte offsets, each end being one past the last byte: open to openEnd is
    // the start tag, close to closeEnd the end tag. The text between them is not part of either.
    const auto spans = doc.FindAnchors("012");
    ASSERT_EQ(spans.size(), 1);
    EXPECT_EQ(doc.Bytes().mid(spans[0].open, spans[0].openEnd - spans[0].open), "<A NAME='012'>");
    EXPECT_EQ(doc.Bytes().mid(spans[0].close, spans[0].closeEnd - spans[0].close), "</A>");
}

TEST(HtmlSource, RemovingAnAnchorKeepsItsTextAndEveryOtherByte)
{
    HtmlSource doc;
    doc.SetBytes(ansi(kAnsiDoc));
    // The encoding follows the charset declared in the document's meta tag, here windows-1251.
    EXPECT_FALSE(doc.IsUtf8());
    EXPECT_EQ(doc.RemoveAnchors("000012"), 1);
    QByteArray expected = ansi(kAnsiDoc);
    expected.replace("<a name=\"000012\" href=\"#000012\">Разборка</a>", ansi("Разборка"));
    expected.replace(ansi("<a name=\"000012\" href=\"#000012\">Разборка</a>"), ansi("Разборка"));
    EXPECT_EQ(doc.Bytes(), expected);
    EXPECT_TRUE(doc.Bytes().contains("<a href=\"other.htm#5\">")) << "the link stays";
    EXPECT_EQ(doc.RemoveAnchors("000012"), 0);
    EXPECT_EQ(doc.RemoveAnchors(""), 0) << "an empty name removes nothing";
}

// One anchor around a range that crosses element borders would break the nesting of the tags. Each
// run of text therefore gets its own anchor inside its own element, all with the same name.
TEST(HtmlSource, AWrapAcrossElementsGivesOneAnchorARunOfText)
{
    struct Case {
        const char* source;
        const char* from; // the wrapped range: from the first byte of `from` ...
        const char* to;   // ... to the end of the first `to` after it
        const char* expected;
    };
    const char* const a = "<a name=\"7\" href=\"#7\">";
    // In the second case "b<" is found at byte 4 and the "e" after it at byte 14, so the range is
    // 4 to 15. It covers "b", "cd" and "e", which lie in three runs, and three anchors come out.
    // The tags <b> and </b> stay between them.
    const Case cases[] = {
        {"<p>abcdef</p>", "bc", "de", "<p>a<A>bcde</a>f</p>"},
        {"<p>ab<b>cd</b>ef</p>", "b<", "e", "<p>a<A>b</a><b><A>cd</a></b><A>e</a>f</p>"},
        {"<p>ab<b>c<i>d</i></b>ef</p>", "c<", "</b>e", "<p>ab<b><A>c</a><i><A>d</a></i></b><A>e</a>f</p>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        HtmlSource doc;
        const QByteArray source(c.source);
        doc.SetBytes(source);
        const int from = int(source.indexOf(c.from));
        const int to = int(source.indexOf(c.to, from) + qstrlen(c.to));
        ASSERT_TRUE(doc.Wrap("7", from, to));
        // The upper-case <A> only marks the places of the start tag in the expected text. The
        // replacement is case-sensitive, so no lower-case tag of the source is touched, and the
        // number of marks is the number of anchors to be found.
        EXPECT_EQ(doc.Bytes(), QByteArray(c.expected).replace("<A>", a));
        EXPECT_EQ(doc.FindAnchors("7").size(), QByteArray(c.expected).count("<A>"));
    }
    HtmlSource doc;
    doc.SetBytes("<p>ab</p><p>cd</p>");
    // Bytes 5 to 12 are exactly "</p><p>", so there is no text to put an anchor around.
    EXPECT_FALSE(doc.Wrap("7", 5, 12)) << "tags only";
    // Bytes 3 to 5 are the text "ab", a good range, so it is the empty name alone that is refused.
    EXPECT_FALSE(doc.Wrap("", 3, 5));
    EXPECT_EQ(doc.Bytes(), "<p>ab</p><p>cd</p>");
}

// HTML does not allow one <a> inside another, so a range that touches an anchor or a link is
// refused as a whole. Nothing is wrapped in part: the bytes must stay equal to the source.
TEST(HtmlSource, NoAnchorGoesInsideALinkOrAnotherAnchor)
{
    const QByteArray source = "<p>ab <a name=\"1\" href=\"#1\">cd</a> <a href=\"x.htm#5\">ef</a> gh</p>";
    struct Case {
        const char* from;
        const char* to;
    };
    // The four ranges lie inside the anchor, inside the link, run from plain text into the anchor,
    // and run from the anchor across the link to the plain text after it.
    for (const Case& c : {Case{"cd", "cd"}, Case{"ef", "ef"}, Case{"b ", "cd"}, Case{"cd", " gh"}}) {
        SCOPED_TRACE(c.from);
        HtmlSource doc;
        doc.SetBytes(source);
        const int from = int(source.indexOf(c.from));
        EXPECT_FALSE(doc.Wrap("2", from, int(source.indexOf(c.to, from) + qstrlen(c.to))));
        EXPECT_EQ(doc.Bytes(), source);
    }
    HtmlSource doc;
    doc.SetBytes(source);
    // Plain text beside the anchor and the link is still accepted: it is the range that decides,
    // not what else the document holds.
    EXPECT_TRUE(doc.Wrap("2", int(source.indexOf("gh")), int(source.indexOf("gh")) + 2));
}

// The characters a view shows, as a selection maps back: the head, comments,
// script and blanks are left out; an entity is one character; a UTF-8
// letter is its bytes.
TEST(HtmlSource, TheVisibleCharactersAreThoseOfTheBody)
{
    HtmlSource doc;
    const QByteArray source = "<!DOCTYPE html><html><head><title>T</title><style>p{}</style></head>"
                              "<body><!-- c --><p>a &amp;&nbsp;b</p><script>x</script>"
                              "<p>\xC2\xB2\xE2\x89\xA4</p></body></html>";
    // This copy stops before the paragraph with ² and ≤ and declares no charset, so the bytes left
    // are plain ASCII and can be compared as Latin-1.
    doc.SetBytes(source.left(source.indexOf("<p>\xC2")) + "</body></html>");
    QStringList seen;
    for (const auto& [from, to] : doc.VisibleChars())
        seen << QString::fromLatin1(doc.Bytes().mid(from, to - from));
    // &nbsp; counts as a blank and is left out, while &amp; is one entry covering its five source
    // bytes.
    EXPECT_EQ(seen, (QStringList{"a", "&amp;", "b"}));

    HtmlSource utf;
    // The same source with a declared UTF-8 charset: the letters outside ASCII now come as one
    // entry of several bytes, two for ² and three for ≤.
    utf.SetBytes("<meta charset=\"utf-8\">" + source);
    QList<int> widths;
    for (const auto& [from, to] : utf.VisibleChars())
        widths << to - from;
    EXPECT_EQ(widths, (QList<int>{1, 5, 1, 2, 3})) << "a, &amp;, b, ², ≤";
}

TEST(HtmlSource, SavingKeepsTheEncodingTheDoctypeAndTheLinks)
{
    QTemporaryDir dir;
    const QString ansiPath = dir.filePath("a.htm");
    const QString utfPath = dir.filePath("u.htm");
    writeFile(ansiPath, ansi(kAnsiDoc));
    writeFile(utfPath, QByteArray(kUtf8Doc));

    HtmlSource doc;
    ASSERT_TRUE(doc.Load(ansiPath));
    // Only the last 14 characters are compared, " Охранная зона", so what the text holds before
    // them does not matter. The tags <i> and </b> must be gone from it.
    EXPECT_EQ(doc.TextOf(0, int(doc.Bytes().indexOf("</p>"))).right(14),
              QString::fromUtf8("1.1 Охранная зона").right(14));
    doc.RemoveAnchors("000012");
    const QByteArray para = ansi("Пункт <b>1.1");
    // The search text starts at "Пункт ", and adding the length of that word and its blank moves
    // the start to the <b> tag itself. The range ends after </b>, so both ends lie outside the
    // bold element.
    const int from = int(doc.Bytes().indexOf(para)) + int(ansi("Пункт ").size());
    const int to = int(doc.Bytes().indexOf(ansi(" зона")));
    ASSERT_TRUE(doc.Wrap("000013", from, to));
    ASSERT_TRUE(doc.Save());
    QByteArray expected = ansi(kAnsiDoc);
    expected.replace(ansi("<a name=\"000012\" href=\"#000012\">Разборка</a>"), ansi("Разборка"));
    // Although the range begins before <b>, the anchors go inside: one around "1.1 " in <b>, one
    // around "Охранная" in <i>. Both carry the name 000013.
    expected.replace(ansi("<b>1.1 <i>Охранная</i></b>"),
                     ansi("<b><a name=\"000013\" href=\"#000013\">1.1 </a><i><a name=\"000013\" "
                          "href=\"#000013\">Охранная</a></i></b>"));
    EXPECT_EQ(readFile(ansiPath), expected);

    // Loaded again from its own path, it stays bound to its file.
    ASSERT_TRUE(doc.Load(doc.Path()));
    EXPECT_EQ(doc.Path(), ansiPath);
    EXPECT_EQ(doc.Bytes(), expected);

    HtmlSource utf;
    ASSERT_TRUE(utf.Load(utfPath));
    EXPECT_TRUE(utf.IsUtf8());
    const QByteArray text = QByteArray("10 м²");
    // The offsets count bytes, not characters: "10 м²" is five characters but seven bytes, and the
    // wrap must end after the last byte of ².
    const int at = int(utf.Bytes().indexOf(text));
    ASSERT_TRUE(utf.Wrap("000001", at, at + int(text.size())));
    // After the wrap the same offset points at the new start tag. The text read from there is
    // unchanged, since tags are not part of it.
    EXPECT_EQ(utf.TextOf(at, int(utf.Bytes().size())), QString::fromUtf8("10 м² при t ≤ 5"));
    ASSERT_TRUE(utf.Save());
    EXPECT_EQ(readFile(utfPath),
              QByteArray(kUtf8Doc).replace(text, "<a name=\"000001\" href=\"#000001\">" + text + "</a>"));
}

// A failed save must leave the file whole and report the reason. The check is made twice, on the
// document itself, which returns false, and through CatalogueDocuments, which throws.
TEST(HtmlSource, AReadOnlyDocumentIsNotWrittenAndSaysSo)
{
    // Permission bits do not stop the root user, so the refusal can be seen only by an ordinary
    // one. When the helper returns true, this body has nothing left to do.
    if (testing_support::ranAsUnprivilegedUser())
        return;
    QTemporaryDir dir;
    const QString path = dir.filePath("a.htm");
    writeFile(path, ansi(kAnsiDoc));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    HtmlSource doc;
    ASSERT_TRUE(doc.Load(path));
    doc.RemoveAnchors("000012");
    QString error;
    EXPECT_FALSE(doc.Save(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readFile(path), ansi(kAnsiDoc));

    // The deletes' documents: the failure names the file, for the guard's box.
    CatalogueDocuments documents(dir.path(), [](const QString&) { return QStringLiteral("a.htm"); });
    // The function given to the constructor turns the folder "F" into the file name. The deletion
    // must not reach the disk by itself; writing is left to SaveDocument.
    documents.DeleteAnchor("F", "000012");
    try {
        documents.SaveDocument("F");
        // Reached only when the save did not throw, which would mean the failure was lost.
        ADD_FAILURE() << "no failure";
    } catch (const dbf::DbfError& e) {
        EXPECT_TRUE(e.Message().contains(QDir::toNativeSeparators(path))) << e.Message().toStdString();
    }
    EXPECT_EQ(readFile(path), ansi(kAnsiDoc));
}

// A name that leads out of the folder, is absolute, is empty or has no file gives an empty path.
// With such a path deleting and saving do nothing and throw nothing.
TEST(HtmlSource, TheDocumentFileNameStaysInsideTheDocumentsFolder)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("docs"));
    // The outer file holds the very anchor that is deleted below, so a path that escaped through
    // ".." would show as changed bytes.
    writeFile(dir.filePath("outside.htm"), "<a name=\"1\">x</a>");
    for (const char* name : {"../outside.htm", "/etc/passwd", "", "missing.htm"}) {
        CatalogueDocuments documents(dir.filePath("docs"),
                                     [name](const QString&) { return QString::fromLatin1(name); });
        EXPECT_EQ(documents.PathOf("F"), "") << name;
        documents.DeleteAnchor("F", "1");
        documents.SaveDocument("F");
    }
    EXPECT_EQ(readFile(dir.filePath("outside.htm")), "<a name=\"1\">x</a>");
}

TEST(HtmlSource, TheAnchorOfAnAddressAndTheCountOfMatches)
{
    struct Url {
        const char* url;
        const char* anchor;
    };
    // The anchor is all that follows the first ".htm#", in lower case only. So "a.htm#1.htm#2"
    // gives "1.htm#2", while "doc.html#15" and "A.HTM#3" do not contain that text and give an
    // empty anchor.
    for (const Url& u : {Url{"file:///C:/NormDoc/doc.htm#15", "15"}, Url{"file:///doc.html#15", ""},
                         Url{"file:///doc.htm", ""}, Url{"a.htm#1.htm#2", "1.htm#2"}, Url{"A.HTM#3", ""}})
        EXPECT_EQ(HtmlSource::AnchorFromUrl(QString::fromLatin1(u.url)), QString::fromLatin1(u.anchor)) << u.url;
    struct Count {
        const char* text;
        const char* pattern;
        int count;
    };
    // Matches do not overlap: in "aaa" the first "aa" uses up two letters and the one left is too
    // short, so the count is 1. Case is ignored for Cyrillic too, and an empty pattern counts as
    // no match.
    for (const Count& c : {Count{"abab", "ab", 2}, Count{"aaa", "aa", 1}, Count{"Поправка ПОПРАВКА", "поправка", 2},
                           Count{"abc", "", 0}, Count{"abc", "x", 0}})
        EXPECT_EQ(HtmlSource::CountMatches(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), c.count) << c.text;
}

} // namespace

// Load does the cleaning. A leftover is recognised by the full document name, a dot and six
// characters; a name that differs in any of these belongs to someone else and must survive.
TEST(HtmlSource, TheOpeningRemovesWhatASaveKilledBeforeItsRenameLeftAndNothingElse)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("mds.htm");
    writeFile(path, ansi(kAnsiDoc));
    writeFile(path + ".Ab3xY9", "half written");              // a save killed before its rename
    writeFile(path + ".bak", "the user's own");               // not a save's name
    writeFile(dir.filePath("other.htm.Ab3xY9"), "another's"); // another document's
    writeFile(path + ".Ab3xY", "five letters");
    HtmlSource doc;
    ASSERT_TRUE(doc.Load(path));
    EXPECT_EQ(doc.Bytes(), ansi(kAnsiDoc));
    // Hidden files are listed too, so that no leftover can escape the comparison, and the order by
    // name makes it exact.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"mds.htm", "mds.htm.Ab3xY", "mds.htm.bak", "other.htm.Ab3xY9"}));
}
