#pragma once
// The grid control of the editors and lists: a GridModel (content, layout,
// current cell, block mode, structure) shown in a table view, with an active
// cell (the cursor), editing, and the events the forms handle.
//
// Current cell vs active cell: setRow/setCol choose the cell code reads and
// writes; the active cell is where the cursor stands. activateCurrentCell()
// makes the current cell the active one; a code move raises onLeaveCell just
// like a user move, and a handler that sets cancel keeps the cursor where it is.
//
// Events are ui::Event members raised synchronously, with the arguments the
// forms expect:
//   onLeaveCell(col, row, newCol, newRow, cancel)  also on code moves; newRow -1
//                                                  when the focus leaves the grid
//   onClick(col, row)        row 0 = a header click; a double-click is preceded by one
//   onDblClick(col, row)
//   onKeyDown(keyCode, shift) / onKeyUp(keyCode, shift) / onKeyPress(keyAscii)
//                            keyCode/keyAscii by reference; 0 swallows the key.
//                            KeyUp only for a key pressed in the grid (held_keys.h).
//                            On Enter while editing, the typed text is already in
//                            the cell when onKeyDown(13) runs; the Enter action
//                            (editEnterAction) moves the cursor after the handlers.
//   onMouseDown(button, shift, x, y)  1 left, 2 right, 4 middle; x, y in twips.
//                            The right button does not move the cursor.
//   onChange(col, row)       the user changed a cell (never raised by code writes)
//   onButtonClicked(col, row, down)  button and check-box cells
//   onBlockSelected(col, row, col2, row2)  a block chosen by the user; -1 for a
//                            whole dimension (-1,-1,-1,-1 = the whole sheet)
//   onGotFocus / onLostFocus  the input method goes off when the grid gets the focus
//   onEditRefused(col, row)  a number typed into the cell was refused (no
//                            number, or outside the cell's limits): the grid
//                            beeped and the editor shows the kept value again
//
// A text cell's editor takes only what a stored text can hold: a character
// without a CP932 code (or a control character) is dropped with a beep, as
// the text boxes do.
#include <QPersistentModelIndex>
#include <QWidget>
#include <cstdint>

#include "platform/ui/control_event.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/held_keys.h"

class QTableView;
class QScrollBar;

namespace ui {

class GridTableModel;
class GridView;

// What Enter does after the handlers ran (editEnterAction).
inline constexpr int kEnterStay = 0;
inline constexpr int kEnterUp = 1;
inline constexpr int kEnterDown = 2;
inline constexpr int kEnterLeft = 3;
inline constexpr int kEnterNext = 5;

class Grid : public QWidget, public GridModel {
public:
    explicit Grid(QWidget* parent = nullptr);
    ~Grid() override;

    // The cursor; -1 when the grid has no rows or no columns.
    int activeRow() const { return activeRow_; }
    int activeCol() const { return activeCol_; }
    // Moves the cursor (raises onLeaveCell). Returns false when a handler cancelled.
    bool setActiveCell(int col, int row);
    // The current cell (Row, Col) becomes the active cell.
    bool activateCurrentCell() { return setActiveCell(col(), row()); }

    int editEnterAction() const { return enterAction_; }
    void setEditEnterAction(int a) { enterAction_ = a; }
    // Edit mode: the active cell is being edited. Permanent: every cell the
    // cursor reaches opens for editing at once.
    bool editMode() const;
    void setEditMode(bool on);
    bool editModePermanent() const { return permanentEdit_; }
    void setEditModePermanent(bool on);

    // Redraw switch: while off, changes are collected and shown when it goes
    // on (one reset of the view, or one notice when only contents changed).
    bool reDraw() const { return redraw_; }
    void setReDraw(bool on);

    // Scrolls so that the cell is in view; its column comes right after the frozen ones.
    void showCell(int col, int row);
    // First column shown after the frozen columns.
    int leftCol() const { return leftCol_; }

    // Colour of the frame around the active cell (0x00BBGGRR); some forms show
    // the focused grid in one colour and the others in another.
    GridColor focusHighlightColor() const { return focusColor_; }
    void setFocusHighlightColor(GridColor c);

    void setColHeadersShow(bool on);
    void setRowHeadersShow(bool on);

    // The block the user selected; without one, the active cell. -1 = whole dimension.
    int selBlockCol() const;
    int selBlockRow() const;
    int selBlockCol2() const;
    int selBlockRow2() const;

    // For the forms' layout and the tests: the table view, the editor while a
    // cell is edited, and the rectangle of a cell in the view's viewport.
    QTableView* view() const;
    QWidget* editor() const { return editor_; }
    QRect cellRect(int col, int row) const;
    // Pixel width of one character of the grid font.
    int charWidth() const;

    Event<int, int, int, int, bool&> onLeaveCell;
    Event<int, int> onClick;
    Event<int, int> onDblClick;
    Event<int16_t&, int16_t> onKeyDown;
    Event<int16_t&, int16_t> onKeyUp;
    Event<int16_t&> onKeyPress;
    Event<int16_t, int16_t, float, float> onMouseDown;
    Event<int, int> onChange;
    Event<int, int, int> onButtonClicked;
    Event<int, int, int, int> onBlockSelected;
    Event<> onGotFocus;
    Event<> onLostFocus;
    Event<int, int> onEditRefused;

protected:
    void cellsChanged(int col, int row, int col2, int row2) override;
    void structureChanged() override;
    void rowsAppended(int first, int last) override;
    void rowResized(int row) override;
    void runRowFill(const RowFill& fill, int row) override;
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void resizeEvent(QResizeEvent* ev) override;

private:
    friend class GridView;

    // Cursor moves by the user; the same rules as code moves plus commits.
    bool moveTo(int col, int row);
    void enterAction();
    void step(int dcol, int drow);
    void next();
    int visibleCol(int from, int dir) const;
    int visibleRow(int from, int dir) const;

    // Editing.
    // typed: the key that opened the editor; selectAll: the whole text selected.
    void beginEdit(const QString* typed = nullptr, bool selectAll = false);
    bool commitEdit();  // false when the typed value was refused
    void refuseEdit();  // beep; the editor shows the cell's value again
    // The text cell editor drops what a stored text cannot hold (beep).
    void keepStorableText();
    void cancelEdit();
    void closeEditor();
    void placeEditor();
    QString editorText() const;
    void comboPicked(int index);

    // User input routed from the view.
    void keyPressed(QKeyEvent* ev);
    // An input method's commit on the view, no cell being edited.
    void imeCommitted(const QString& committed);
    void keyReleased(QKeyEvent* ev);
    bool editorKey(QEvent* ev);  // a key of the cell editor; true when handled here
    void mousePressed(QMouseEvent* ev);
    void mouseDragged(QMouseEvent* ev);
    void mouseReleased(QMouseEvent* ev);
    void mouseDoubleClicked(QMouseEvent* ev);
    void headerPressed(bool horizontal, int section);
    void cornerPressed();
    void clickCell(int col, int row);
    void setUserBlock(int c1, int r1, int c2, int r2);
    void clearUserBlock();
    bool inUserBlock(int col, int row) const;

    void focusMoved(QWidget* old, QWidget* now);
    bool owns(const QWidget* w) const;

    void syncView();
    void applySizes();
    void applyColumnWidths();  // widths from the characters and the captions
    void applyRowHeight(int row);
    int rowPixels(double points) const;
    void clampCursor();
    void applyColumnVisibility();
    void syncCursor();

    friend class GridTableModel;
    friend class GridDelegate;

    GridTableModel* table_ = nullptr;
    GridView* view_ = nullptr;
    QScrollBar* hbar_ = nullptr;
    QWidget* editor_ = nullptr;
    int editCol_ = -1, editRow_ = -1;
    QString editOriginal_;

    int activeRow_ = -1, activeCol_ = -1;
    int enterAction_ = kEnterStay;
    bool permanentEdit_ = false;
    bool redraw_ = true;
    bool dirty_ = false;        // changes made while redraw was off
    bool layoutDirty_ = false;  // among them rows, sizes or captions
    int appendedFrom_ = 0;      // the first row added at the end meanwhile (0: none)
    bool appendedCursor_ = false;  // the cursor came with those rows
    bool inside_ = false;  // the focus is in the grid
    HeldKeys held_;        // keys pressed in the grid and not released yet
    int leftCol_ = 1;
    GridColor focusColor_ = 0x000000;
    unsigned moveSerial_ = 0;

    bool hasBlock_ = false;
    int blockC1_ = 0, blockR1_ = 0, blockC2_ = 0, blockR2_ = 0;
    quint64 lastPressTime_ = 0;
    QPersistentModelIndex lastPressIndex_;
    bool dragging_ = false;
    int dragCol_ = 0, dragRow_ = 0;
};

// Redraw off for a scope: a form filling many cells makes the view catch up
// once at the end instead of after every cell. Scopes nest.
class GridFill {
public:
    explicit GridFill(Grid& g) : g_(g), was_(g.reDraw()) { g.setReDraw(false); }
    ~GridFill() { g_.setReDraw(was_); }
    GridFill(const GridFill&) = delete;
    GridFill& operator=(const GridFill&) = delete;

private:
    Grid& g_;
    bool was_;
};

}  // namespace ui
