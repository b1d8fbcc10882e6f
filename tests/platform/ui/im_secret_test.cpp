/*
 * Types into a password box through its editor widget and checks the stored text, the masked
 * display and the onChange calls.
 */
#include "platform/ui/im_secret.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include "ui_keys.h"

namespace im_secret_test {

TEST(ImSecret, SixHalfWidthCharactersShownAsStarsWithChangeOnEveryEdit) {
    uitest::Window w;
    ui::ImSecret box(&w);
    box.show();
    std::vector<std::string> seen;
    box.onChange = [&] { seen.push_back(box.text()); };
    box.setFocus();
    uitest::type(&box, "ab1");
    uitest::key(&box, 0, QStringLiteral("あ"));
    // The あ was refused without a change, so three of six places remain: c, d and e fill them, f
    // is dropped.
    uitest::type(&box, "cdef");
    EXPECT_EQ(box.text(), "ab1cde");
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "ab", "ab1", "ab1c", "ab1cd", "ab1cde"}));
    auto* line = qobject_cast<QLineEdit*>(box.editor());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->echoMode(), QLineEdit::Password);
    EXPECT_EQ(line->displayText(), QStringLiteral("******"));
    box.setText("");
    box.setEnabled(false);
    EXPECT_EQ(seen.back(), "");
    EXPECT_FALSE(box.isEnabled());
}

}  // namespace
