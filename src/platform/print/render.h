#pragma once
// Replays a recorded document: one page onto a painter whose coordinates are
// twips, the whole document onto a printer or into a PDF file. The PDF
// embeds the fonts it draws with (subsets of the Japanese fonts of fonts.h).
#include <QString>

#include "platform/print/document.h"

class QPainter;
class QPrinter;

namespace printdoc {

// Draws the page; the painter's transform maps twips onto its device.
void renderPage(QPainter& painter, const Page& page);

// Writes every page into a PDF file of the document's paper and
// orientation; false when the file cannot be written.
bool writePdf(const Document& doc, const QString& path);

// Sends every page to the printer (paper and orientation set from the document).
void printTo(const Document& doc, QPrinter& printer);

}  // namespace printdoc
