#pragma once
// Reading printed pages back as text, the way a reader of the PDF gets it
// (pdftotext): one entry per page, each a list of its non-empty lines with
// runs of blanks made single.
#include <QList>
#include <QString>
#include <QStringList>

namespace ward::report {
class Report;
}

namespace ward::test {

// The pages of a PDF file; empty when it cannot be read.
QList<QStringList> pdfFilePages(const QString& pdfFile);
// The pages of a report rendered to a temporary PDF file.
QList<QStringList> pdfPages(const report::Report& report);

} // namespace ward::test
