#pragma once

namespace lb {

/// Opens the menu that sets how the systems tab looks and is ordered. Choosing a row stores it and
/// closes the menu; the card size is stored at each step, while the menu stays open.
void openSortDropdown();

} // namespace lb
