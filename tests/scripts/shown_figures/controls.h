#pragma once
// The little of Qt and of the window layer that the trees of
// check_shown_figures_test.sh use, declared only: the check reads what the
// compiler sees, and these are the classes it knows by name.
#include <cstdint>
#include <string>
#include <string_view>

namespace Qt {
enum ItemDataRole { DisplayRole = 0, EditRole = 2 };
}
class QString {
public:
    QString() = default;
    QString(const char*);
    static QString fromStdString(const std::string&);
    std::string toStdString() const;
    double toDouble(bool* ok = nullptr) const;
    int toInt(bool* ok = nullptr, int base = 10) const;
};
class QVariant {
public:
    QString toString() const;
    double toDouble(bool* ok = nullptr) const;
    int toInt(bool* ok = nullptr) const;
};
class QLocale {
public:
    double toDouble(const QString& s, bool* ok = nullptr) const;
};
class QWidget {};
class QLineEdit : public QWidget {
public:
    QString text() const;
};
class QLabel : public QWidget {
public:
    QString text() const;
};
class QModelIndex {
public:
    QVariant data(int role = Qt::DisplayRole) const;
};
class QAbstractItemModel {
public:
    virtual QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const;
};
class QTableWidgetItem {
public:
    QString text() const;
};

namespace ui {
class Grid {
public:
    std::string getText(int col, int row) const;
    std::string getValue(int col, int row) const;
    std::string text() const;
};
class ImNumber {
public:
    std::string text() const;
    std::string valueText() const;
    double value() const;
};
class ImText {
public:
    std::string text() const;
    double number() const;
};
class Label {
public:
    std::string caption() const;
    void setCaption(const std::string& caption);
};
}  // namespace ui

namespace vb {
double Val(std::string_view s);
int32_t CLng(double v);
}  // namespace vb
