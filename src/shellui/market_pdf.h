#pragma once
// The market-price explanation document (市場単価解説): its path is kept in
// pdfdata.ini beside the data areas; a missing document is asked for with
// the open dialog and the choice is stored for the next time.
#include <string>

namespace shell {

// pdfdata.ini into state().MarketPdfPath by the read step of
// shell/location_settings.h: a missing file keeps the path known, an empty
// file or a missing shared folder asks. False when that dialog was cancelled.
bool ReadMarketPdfPath();
// The open dialog "市場単価解説pdfを開く"; the choice goes into MarketPdfPath
// and pdfdata.ini (a failed write is reported). False when cancelled.
bool AskMarketPdfPath();
// Opens the document with the desktop, asking for it again while it cannot
// be found; a cancelled dialog ends quietly.
void OpenMarketPdf();

}  // namespace shell
