/*
 * Turns mapped drive letters or file system roots into pairs of name and root folder, and shows
 * drives and folders in two Qt lists. DriveList looks drives up in its own copy of the pairs;
 * FolderList needs them only to read a bare drive name. Both keep their state beside the widget's,
 * the drive index in current_ and one path per row in entries_, and fill brings the widget in line
 * with it. The two lists do not know each other, so a form has to hand a new drive to the folder
 * list itself.
 */
#include "platform/ui/drive_folder.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "platform/ui/unhandled_error.h"
#include "platform/vb/error.h"
#include "platform/vb/paths.h"

namespace ui {

namespace {

QString lowerText(const std::string& s) { return QString::fromStdString(s).toLower(); }

// Folds case through QString, so letters beyond ASCII match too. An empty prefix matches every
// text.
bool startsWithNoCase(const std::string& text, const std::string& prefix) {
    return lowerText(text).startsWith(lowerText(prefix));
}

// "X:" — a drive letter and a colon.
bool isBareDrive(const std::string& s) {
    // The cast keeps isalpha defined for bytes above 127, which a UTF-8 path may hold and which
    // are negative where char is signed.
    return s.size() == 2 && std::isalpha(static_cast<unsigned char>(s[0])) && s[1] == ':';
}

// Host form of a folder path: "/" separators, no closing "/" except at a root.
std::string tidy(std::string p) {
    while (p.size() > 1 && p.back() == '/' && !(p.size() == 3 && p[1] == ':')) p.pop_back();
    // "C:/data/" comes out as "C:/data", while "C:/" stops at size 3 and "/" at size 1.
    return p;
}

}  // namespace

std::vector<DriveRoot> hostDrives() {
    std::vector<DriveRoot> out;
    // Drive letters the path service maps onto folders come first.
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string root = vb::driveRoot(letter);
        if (!root.empty()) out.push_back({std::string{letter, ':'}, root});
    }
    // One mapped letter is enough to leave the host's own roots out.
    if (!out.empty()) return out;
    for (const QFileInfo& fi : QDir::drives()) {
        std::string root = fi.absoluteFilePath().toStdString();
        std::string name = tidy(root);
        // tidy keeps the slash of a root such as "C:/", so it is cut here to give the name "C:";
        // "/" has size 1 and stays its own name.
        if (name.size() > 1 && name.back() == '/') name.pop_back();
        out.push_back({name.empty() ? "/" : name, root});
    }
    // The result is never empty; setDrives relies on this so that drive() finds an entry at
    // current_.
    if (out.empty()) out.push_back({"/", "/"});
    return out;
}

// ---- DriveList -------------------------------------------------------------

DriveList::DriveList(QWidget* parent) : StdControl<QComboBox>(parent) {
    setEditable(false);
    setDrives(hostDrives());
    // Reached by the user's choice only: fill and setDrive set quiet_ around their own index
    // changes. The index is -1 when the combo box has no current item.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (quiet_ || i < 0 || i == current_) return;
        current_ = i;
        runGuarded([this] { onChange(); });
    });
}

void DriveList::setDrives(std::vector<DriveRoot> drives) {
    drives_ = std::move(drives);
    if (drives_.empty()) drives_ = hostDrives();
    current_ = 0;
    // driveOf searches drives_, so the new drives must be in place by now. If none holds the
    // current folder it gives "", no name matches and the first drive stays chosen.
    const std::string cur = driveOf(QDir::currentPath().toStdString());
    for (std::size_t i = 0; i < drives_.size(); ++i) {
        if (drives_[i].name == cur) current_ = static_cast<int>(i);
    }
    fill();
    setVisible(drives_.size() > 1);
}

void DriveList::fill() {
    // clear and the first addItem move the combo box's index themselves. Without quiet_ the
    // handler would overwrite current_ before setCurrentIndex reads it, and raise onChange.
    quiet_ = true;
    clear();
    for (const DriveRoot& d : drives_) addItem(QString::fromStdString(d.name));
    setCurrentIndex(current_);
    quiet_ = false;
}

void DriveList::setDrive(const std::string& text) {
    int found = -1;
    if (drives_.size() == 1) {
        found = 0;
    } else {
        // The text may be a whole path: with "C:" and "D:", the text "d:\data" gives index 1. If
        // several names fit, the last one wins.
        for (std::size_t i = 0; i < drives_.size(); ++i) {
            if (startsWithNoCase(text, drives_[i].name)) found = static_cast<int>(i);
        }
    }
    if (found < 0) vb::raise(vb::err::DeviceUnavailable);
    if (found == current_) return;
    current_ = found;
    quiet_ = true;
    setCurrentIndex(found);
    quiet_ = false;
    onChange();
}

std::string DriveList::driveOf(const std::string& path) const {
    std::string best;
    std::size_t bestLen = 0;
    for (const DriveRoot& d : drives_) {
        // The longest fitting root wins, so nested roots work: with "/" and "/mnt/d", the path
        // "/mnt/d/x" fits both, and length 6 beats length 1. On equal length the later drive is
        // taken.
        if (startsWithNoCase(path, d.root) && d.root.size() >= bestLen) {
            best = d.name;
            bestLen = d.root.size();
        }
    }
    return best;
}

std::string DriveList::currentFolderOf(const std::string& driveName) const {
    const std::string cwd = QDir::currentPath().toStdString();
    for (const DriveRoot& d : drives_) {
        if (lowerText(d.name) == lowerText(driveName)) return driveOf(cwd) == d.name ? cwd : d.root;
    }
    // A name that is not in the list gives the process's current folder, not an error.
    return cwd;
}

// ---- FolderList ------------------------------------------------------------

FolderList::FolderList(QWidget* parent) : StdControl<QListWidget>(parent) {
    path_ = tidy(QDir::currentPath().toStdString());
    fill();
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* it) {
        const int row = this->row(it);
        if (row < 0 || row >= static_cast<int>(entries_.size())) return;
        // Copied because setPath refills entries_, which would leave a reference into it dangling.
        const std::string target = entries_[row];
        if (!QFileInfo(QString::fromStdString(target)).isDir()) {
            fill();  // the folder went away meanwhile: show what is there now
            return;
        }
        runGuarded([&] { setPath(target); });
    });
}

// Both raises come before path_ is assigned, so a failed call changes neither the path nor the
// rows and raises no onChange. A bare drive that matches no known one goes on to vb::hostPath like
// other text.
void FolderList::setPath(const std::string& given) {
    std::string host;
    if (isBareDrive(given)) {
        // A bare drive stands for the current folder on that drive.
        for (const DriveRoot& d : drives_.empty() ? hostDrives() : drives_) {
            if (lowerText(d.name) == lowerText(given)) {
                const std::string cwd = QDir::currentPath().toStdString();
                host = startsWithNoCase(cwd, d.root) ? cwd : d.root;
            }
        }
    }
    if (host.empty()) host = vb::hostPath(given);
    if (host.empty()) vb::raise(vb::err::PathNotFound);
    const std::string resolved = vb::resolveExisting(tidy(host));
    const QFileInfo fi(QString::fromStdString(resolved));
    if (!fi.isDir()) vb::raise(vb::err::PathNotFound);
    const std::string next = tidy(QDir::cleanPath(fi.absoluteFilePath()).toStdString());
    // Both sides are in tidy form, so spellings such as "/a/b/" and "/a/./b" count as the shown
    // folder "/a/b" and raise nothing.
    if (next == path_) return;
    path_ = next;
    fill();
    onChange();
}

// Adds to the widget and to entries_ in step, since the double-click handler uses the row number
// as index into entries_. For "/srv/data" the rows are "/", "srv" indented by 2 and "data" by 4,
// then its subfolders by 6.
void FolderList::fill() {
    clear();
    entries_.clear();
    // The folders above, from the root down, then the folder's own folders.
    std::vector<std::string> above;
    QDir d(QString::fromStdString(path_));
    above.push_back(path_);
    while (d.cdUp()) above.push_back(tidy(d.absolutePath().toStdString()));
    std::reverse(above.begin(), above.end());
    int depth = 0;
    for (const std::string& p : above) {
        // The topmost folder is shown with its full path, because fileName() of a root such as "/"
        // is empty.
        const QString name = p == above.front() ? QString::fromStdString(p) : QFileInfo(QString::fromStdString(p)).fileName();
        addItem(QString(depth * 2, QLatin1Char(' ')) + name);
        entries_.push_back(p);
        ++depth;
    }
    // Must run before the subfolders are added: at this point the last entry is the shown folder
    // itself, row 2 for "/srv/data".
    setCurrentRow(static_cast<int>(entries_.size()) - 1);
    const QDir here(QString::fromStdString(path_));
    const QStringList subs = here.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& s : subs) {
        addItem(QString(depth * 2, QLatin1Char(' ')) + s);
        entries_.push_back(tidy(here.filePath(s).toStdString()));
    }
}

}  // namespace ui
