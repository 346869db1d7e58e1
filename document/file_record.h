#pragma once

namespace vopralis {

// A question's record in a test file is seven lines: the question, answers 1 to 5 and the
// picture name. The correct answer's line starts with this mark, which is not part of it.
inline constexpr char RightAnswerMark = '*';

}  // namespace vopralis
