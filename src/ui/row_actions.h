#pragma once

namespace vintari {

// What can be done to the list's current row; the content view does it, and whatever offers
// the actions (the menus, assistive technology) asks through this alone.
class RowActions {
public:
    enum class RowAction { Open, Edit, Delete };
    // Opens, edits or deletes the current row, when there is one.
    virtual void actOnCurrent(RowAction action) = 0;

protected:
    ~RowActions() = default;
};

} // namespace vintari
