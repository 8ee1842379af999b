#pragma once

// What the run cycle needs of the port list.
class TPortOps {
public:
    virtual ~TPortOps() = default;
    // Connects every port; false (and all closed again) when one failed.
    virtual bool ConnectAll() = 0;
    virtual void DisconnectAll() = 0;
    virtual void StartAll() = 0;
    virtual bool AnyConnectionLost() = 0;
    virtual void HideIndicators() = 0;
    virtual int PortCount() const = 0;
};
