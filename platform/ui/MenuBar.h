#pragma once
// A menu bar whose entries are known by string keys. Each entry has a caption,
// an optional shortcut text shown beside it, and a look (bold type, the
// highlight colour); separator lines carry keys too. A click on an item hands
// the item's key to whoever listens (the main window), which decides by key.
// Besides the mouse, the titles' access keys and the items' shortcuts, the bar
// is reached from the keyboard by Alt pressed alone and by F10 (which opens the
// first list); a window's buttons take their access keys before the titles of
// the same letter (see KeyRules). While the bar has the keyboard, a title runs
// as a click on it does: by Enter when it is marked, or at once by its access
// letter; a title with a list opens the list, a title that is an item is
// handed over as a click, and the keyboard goes back where it was first.
#include <QList>
#include <QMenuBar>
#include <QPointer>
#include <QString>

class QAction;
class QMenu;

namespace ward::ui {

// How an entry is drawn: bold type, and the highlight colour instead of the
// menu-text colour.
struct MenuLook {
    bool bold = false;
    bool highlight = false;
    bool operator==(const MenuLook&) const = default;
};

class MenuBar : public QMenuBar {
    Q_OBJECT
public:
    enum class Kind {
        TopList,   // a top-level entry that opens a drop-down list
        TopItem,   // a top-level entry that is itself an item
        Item,      // an item of a drop-down list
        Separator, // a line in a drop-down list
    };

    using Look = MenuLook;

    struct Entry {
        Kind kind = Kind::Item;
        QString key;
        QString caption;      // as given, '&' marks the access key
        QString shortcutText; // shown beside the caption; may be empty
        Look look;
        QString listKey; // the top list an item or separator belongs to; empty for top entries
    };

    explicit MenuBar(QWidget* parent = nullptr);

    // Building, in the order the entries appear. Items and separators go into
    // the top list added last.
    void addTopList(const QString& key, const QString& caption, Look look = {});
    void addTopItem(const QString& key, const QString& caption, Look look = {});
    void addItem(const QString& key, const QString& caption, const QString& shortcutText = {}, Look look = {});
    void addSeparator(const QString& key);

    // What the bar holds, in order.
    QList<Entry> entries() const;
    bool contains(const QString& key) const;
    Entry entry(const QString& key) const; // an empty entry for an unknown key
    // The action of an entry (a top list's own action for a top list).
    QAction* action(const QString& key) const;
    // The drop-down list of a top list, or nullptr.
    QMenu* list(const QString& key) const;

    // Whether the shortcut texts also act as keyboard shortcuts (on by
    // default). An item reached by its shortcut is handed over as a click.
    void setShortcutsActive(bool active);

signals:
    // An item was clicked (or opened by its shortcut, or a top list opened).
    void itemClick(const QString& key);

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The bar takes the keyboard, then the first list opens.
    void openFirstList();
    // The keyboard goes back to the control F10 took it from.
    void giveKeyboardBack();
    // The top-level item (no list) the key runs while the bar has the
    // keyboard, or nullptr.
    QAction* topItemFor(const QKeyEvent* event) const;
    QAction* makeAction(const Entry& e);
    void applyShortcut(QAction* action, const QString& shortcutText);

    QList<Entry> entries_;
    QList<QAction*> actions_;
    QMenu* lastList_ = nullptr;
    QString lastListKey_;
    bool shortcutsActive_ = true;
    QPointer<QWidget> returnFocus_;
};

} // namespace ward::ui
