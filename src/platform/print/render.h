#pragma once
// Replays a recorded document: one page onto a painter whose coordinates are
// twips, the whole document onto a printer (set up as the print dialog left
// it) or into a PDF file. The PDF
// embeds the fonts it draws with (subsets of the Japanese fonts of fonts.h).
#include <QString>
#include <functional>
#include <string>

#include "platform/print/document.h"
#include "platform/ui/dialogs.h"

class QPainter;
class QPrinter;

namespace printdoc {

// Draws the page; the painter's transform maps twips onto its device.
void renderPage(QPainter& painter, const Page& page);

// Writes every page into a PDF file of the document's paper and
// orientation, put in place whole through the door; false when the file
// cannot be written (`why`, when given, receives the door's refusal that
// names what stands at the file's name, or is left empty).
bool writePdf(const Document& doc, const QString& path, std::string* why = nullptr);

// The printer as the print dialog chose it: the printer or the file, copies
// and their collation, duplex, the page range; the job is titled `title`.
// The printer writes the file by its name: a print to a chosen file is
// given the work file of a vb::WorkFile here, and the caller puts it in
// place through the door.
void configurePrinter(QPrinter& printer, const ui::PrintRequest& choice, const QString& title);

// Whether the choice names a printer of the system (with no name: whether
// the system has a default printer); a file is always available.
bool printerAvailable(const ui::PrintRequest& choice);

enum class PrintResult {
    Printed,
    Stopped,  // `onPage` asked to stop: the job is cancelled
    Failed,   // the printer or file could not be opened, or the output failed
};

// Sends the pages of the printer's page range (every page when it has none)
// to the printer, paper and orientation set from the document. `onPage` is
// called with each page number before it is drawn; false stops the output.
PrintResult printTo(const Document& doc, QPrinter& printer, const std::function<bool(int page)>& onPage = {});

}  // namespace printdoc
