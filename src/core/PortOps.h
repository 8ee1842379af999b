#pragma once

// What the run cycle needs of the port list.
class PortOps {
public:
    virtual ~PortOps() = default;
    // Connects every port; false (and all closed again) when one failed.
    virtual bool connectAll() = 0;
    virtual void disconnectAll() = 0;
    virtual void startAll() = 0;
    virtual bool anyConnectionLost() = 0;
    virtual void hideIndicators() = 0;
    virtual int portCount() const = 0;
};
