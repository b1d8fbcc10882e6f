#pragma once
// The checks of a chosen or typed data-area path. On this host a data-area
// path is an absolute "/…" path (it takes the place of a drive path), and
// "\" takes the place of "/" among the refused characters.
#include <string>

namespace transfer {

// Characters, not bytes: eight full-width characters are a valid name.
int characterCount(const std::string& utf8);
// The characters after the last "/".
int lastNameLength(const std::string& path);

enum class TargetCheck { Accepted, Refused, RefusedFocusText };

// The checks of "転送開始" on the target box `text` and the folder list's
// `folder`: a path with a separator, a last name of at most 8 characters,
// not the working folder, and the box naming the list's folder. Beeps and
// messages are given here.
TargetCheck checkTransferTarget(const std::string& text, const std::string& folder, const std::string& workFolder);

// Enter in a path box. Target box: an absolute path (else a beep on every
// key), a last name of at most 8 characters, none of "*", "?", blank, "\".
// Other-area box: none of "*", "?", "\".
enum class TypedPath { Accepted, NotAPath, TooLong, BadCharacter };
TypedPath checkTypedTarget(const std::string& text);
TypedPath checkTypedUserArea(const std::string& text);
bool looksLikeAreaPath(const std::string& text);  // the per-key test of the target box

}  // namespace transfer
