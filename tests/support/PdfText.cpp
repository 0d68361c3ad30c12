/*
 * Reads a PDF back as text by running the external pdftotext tool with -layout into a temporary
 * directory, then splitting its output at form feeds into pages and at newlines into lines.
 * pdfPages renders a report into a temporary PDF and reads it back the same way.
 */
#include "tests/support/PdfText.h"
#include "platform/report/Report.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace ward::test {

QList<QStringList> pdfFilePages(const QString& pdfFile)
{
    QTemporaryDir dir;
    const QString txt = dir.filePath(QStringLiteral("report.txt"));
    // A tool that cannot start, or any non-zero exit code, gives no pages, the same as an
    // unreadable file.
    if (QProcess::execute(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfFile, txt}) != 0)
        return {};
    QFile f(txt);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList pagesText = QString::fromUtf8(f.readAll()).split(QLatin1Char('\f'));
    // pdftotext ends each page with a form feed, so two pages split into three pieces; the blank
    // last piece is dropped.
    if (!pagesText.isEmpty() && pagesText.last().trimmed().isEmpty())
        pagesText.removeLast();
    QList<QStringList> pages;
    for (const QString& page : pagesText) {
        QStringList lines;
        for (const QString& l : page.split(QLatin1Char('\n'))) {
            const QString s = l.simplified();
            if (!s.isEmpty())
                lines << s;
        }
        pages << lines;
    }
    return pages;
}

QList<QStringList> pdfPages(const report::Report& report)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    report.renderToPdf(pdf);
    return pdfFilePages(pdf);
}

} // namespace ward::test
