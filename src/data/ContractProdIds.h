#pragma once
// The ids that the catalogue gives for a product code, size code and
// finishing-method code.
class CContractProdIds {
public:
    int GetSizeId() const { return m_sizeId; }
    void SetSizeId(int id) { m_sizeId = id; }
    int GetFmId() const { return m_fmId; }
    void SetFmId(int id) { m_fmId = id; }
    int GetProductId() const { return m_productId; }
    void SetProductId(int id) { m_productId = id; }

private:
    int m_sizeId = 0;
    int m_fmId = 0;
    int m_productId = 0;
};
