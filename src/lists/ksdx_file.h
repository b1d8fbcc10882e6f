#pragma once
// The work-type data file handed to the outside converter: the rows of the
// work-type grid (ksdx_rows.h) as nested XML elements in a CP932 text with
// CR LF line ends, and the one-line file naming the target the converter
// writes.
#include <string>
#include <vector>

#include "lists/ksdx_rows.h"

namespace lists {

// The XML text of the rows in the order given (the window sorts them into
// data order first), UTF-8 in memory. A row of level L opens its element
// after L blanks and writes its children after L + 1; a work element stays
// open until a row of the same or a higher level follows, a resource element
// is closed at once, and every element still open is closed at the end.
// Texts are escaped (& < > ").
std::string KsdxXml(const std::vector<KsdxRow>& rows);

// The proposed file name of the save dialog: the job name and ".KSDX",
// "Document.KSDX" for a job without a name, and the job number with ".KSDX"
// once the dialog has refused a name.
std::string KsdxProposedName(const std::string& jobName);
std::string KsdxNumberName(int32_t jobNo);

// Writes KsdxTempFile (the XML in CP932) and then KsdxTargetFile (the
// target path in double quotes and CR LF), both deleted first. A file that
// cannot be written raises vb::PlatformError; which file failed is in
// `failedPath`.
void WriteKsdxFiles(const std::vector<KsdxRow>& rows, const std::string& targetPath, std::string& failedPath);

}  // namespace lists
