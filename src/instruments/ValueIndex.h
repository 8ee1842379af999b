#pragma once

// The index a value selects among Qty choices (the LED's colours, the
// picture display's pictures): the value rounded up, forgiving 0.000001
// below a whole number, limited to 0..Qty. NaN fails every comparison and
// so takes the last choice.
inline int valueIndex(double value, int Qty) {
    const double v = value - 0.000001;
    for (int i = 0; i < Qty; ++i)
        if (v < i)
            return i;
    return Qty;
}
