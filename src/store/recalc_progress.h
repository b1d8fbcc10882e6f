#pragma once
// Where the recalculation runs show their progress: the stop dialog of the
// starter, with one label per nesting level (1..9) and one label that
// collects the notices about unregistered codes. The runs build the texts;
// the dialog only shows them.
#include <string>

namespace store {

class RecalcProgress {
public:
    virtual ~RecalcProgress() = default;
    // The whole caption of the label of a level.
    virtual void setLevelCaption(int level, const std::string& caption) = 0;
    // Back colour of the label of a level, as a number of the 16-colour palette.
    virtual void setLevelColour(int level, int colourNumber) = 0;
    // Appends a notice line to the notice label.
    virtual void appendNotice(const std::string& text) = 0;
};

}  // namespace store
