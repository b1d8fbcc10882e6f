#pragma once
// Files a library writes by their names (a printer's PDF, a workbook), kept
// off the chosen name until they are whole: the library writes a work file
// made exclusively, under a name no one can guess, in the temporary folder,
// and the chosen file is then put in place whole through the door
// (vb/door.h), never written through a link at its name.
#include <string>
#include <string_view>

namespace vb {

class WorkFile {
public:
    // Raises the file error that prevents making the work file. `stem`
    // names what it is for ("varnel-print.pdf").
    WorkFile(std::string chosen, std::string_view stem);
    ~WorkFile();  // the work file goes
    WorkFile(const WorkFile&) = delete;
    WorkFile& operator=(const WorkFile&) = delete;

    // Where the library writes.
    const std::string& path() const { return work_; }
    // The work file's bytes as the chosen file; false when that cannot be
    // written (see putWhole).
    bool commit(std::string* why = nullptr) const;

private:
    std::string chosen_;
    std::string work_;
};

// `bytes` as the whole file at `path` (replaceFileWhole); false when it
// cannot be written, `why` (when given) then receiving the door's refusal
// that names what stands at the name, or left empty for any other failure.
bool putWhole(const std::string& path, std::string_view bytes, std::string* why = nullptr);

}  // namespace vb
