#pragma once

// The index a value selects among Qty choices (the LED's colours, the
// picture display's pictures): the value rounded up, forgiving 0.000001
// below a whole number, limited to 0..Qty. naN fails every comparison and
// so takes the last choice.
inline int valueIndex(double value, int qty) {
    const double v = value - 0.000001;
    for (int i = 0; i < qty; ++i)
        if (v < i)
            return i;
    return qty;
}
