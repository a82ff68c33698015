// The recalculation of an invoice after the driver adjusted a row, and the
// smaller row operations of the invoice screens and the settlement.
#include "data/DataReport.h"
#include "foundation/TextConvert.h"
#include "transactions/ChargeType.h"
#include "transactions/Invoice.h"
#include "transactions/InvoiceAmounts.h"

#include <array>
#include <cmath>

namespace {

// Must match the positions GetSurchargeCode answers, 1 to 5; it also sizes the arrays in
// RecalcSurcharges.
constexpr int kSurchargeCodes = 5;

bool Counts(const CInvoiceItem& row)
{
    return row.GetE() == 'Y';
}

// A percentage row's amount held within its MINA and MAXA (0: no bound).
double WithinRowBounds(double amount, const CInvoiceItem& row)
{
    // The upper bound comes last, so it wins when the two conflict: 5 with MINA 10 and MAXA 8
    // gives 8.
    if (row.GetMINA() != 0 && amount < row.GetMINA())
        amount = row.GetMINA();
    if (row.GetMAXA() != 0 && amount > row.GetMAXA())
        amount = row.GetMAXA();
    return amount;
}

}  // namespace

// An adjustment leaves the totals: a positive one TPL, a negative one TMA.
void CInvoice::TakeOutOfTotals(double amount)
{
    // TMA keeps the negative adjustments as a positive sum: taking out -5 lowers it by 5, and
    // PutIntoTotals with -5 raises it by 5.
    if (amount > 0)
        m_tpl -= amount;
    else if (amount < 0)
        m_tma += amount;
}

void CInvoice::PutIntoTotals(double amount)
{
    if (amount > 0)
        m_tpl += amount;
    else if (amount < 0)
        m_tma -= amount;
}

// Works through the invoice in order of dependence: the row's surcharges, the minimum charge, the
// taxes, then the rounded totals. Of the adjusted row it sets AA alone; AQ and ARC are left to the
// caller, since reasonCode goes to the minimum-charge row.
bool CInvoice::ApplyAdjustment(int index, double amount, const std::string& reasonCode)
{
    CInvoiceItem* row = GetRow(index);
    // Refused before anything is changed, so a false result leaves rows and totals as they were. A
    // finite amount beyond the line bounds is not refused but held at the bound.
    if (!row || !std::isfinite(amount)) {
        LogDataProblem("Refused an invoice adjustment of row " + std::to_string(index) + " of invoice " + m_id);
        return false;
    }
    const double newAmount = BoundLineAmount(amount);
    const double oldAmount = row->GetAA();
    if (Counts(*row))
        TakeOutOfTotals(oldAmount);
    RecalcSurcharges(*row, oldAmount, newAmount);
    if (Counts(*row))
        PutIntoTotals(newAmount);
    // Must be stored before the next two steps, because MinimumChargeSum and TaxBase read AA from
    // the rows. The surcharges above got the old and new amounts as arguments instead.
    row->SetAA(newAmount);
    RecalcMinimumCharge(newAmount, reasonCode);
    RecalcTaxes();
    FinishTotals();
    return true;
}

// Each surcharge code of the row, up to the first empty one, moves its
// surcharge row by the row's change and by the changes of the earlier
// surcharge rows that list the code themselves (a surcharge on a surcharge).
void CInvoice::RecalcSurcharges(const CInvoiceItem& row, double oldAmount, double newAmount)
{
    // What the earlier positions did: the surcharge row found, its adjustment before and its
    // adjustment after. A code without a row leaves null and zeros, which add nothing later.
    std::array<const CInvoiceItem*, kSurchargeCodes> rows{};
    std::array<double, kSurchargeCodes> olds{};
    std::array<double, kSurchargeCodes> news{};
    for (int k = 0; k < kSurchargeCodes; ++k) {
        const std::string code = row.GetSurchargeCode(k + 1);
        if (code.empty())
            break;
        const auto at = static_cast<std::size_t>(k);
        rows[at] = FindRowByTypeAndCode(charge_type::kSpecialCharge, code);
        // Read before RecalcSurchargeRow overwrites AA, or the old adjustment would be lost for
        // the later surcharges.
        olds[at] = rows[at] ? rows[at]->GetAA() : 0;
        const auto [extraOld, extraNew] = SumEarlierSurcharges(code, std::span(rows).first(at), newAmount,
                                                               std::span(news).first(at), std::span(olds).first(at));
        news[at] = RecalcSurchargeRow(code, oldAmount, extraOld, extraNew);
    }
}

// Moves the base by the change instead of summing it anew. With OA 100, PC 10 and PA 10, a row
// going from 0 to -20 gives base 80, amount 8 and adjustment -2, which is returned for the
// surcharges that build on this one.
double CInvoice::RecalcSurchargeRow(const std::string& code, double oldAmount, double extraOld, double extraNew)
{
    CInvoiceItem* surcharge = FindRowByTypeAndCode(charge_type::kSpecialCharge, code);
    if (!surcharge)
        return 0;
    const double base = surcharge->GetOA() - oldAmount - extraOld + extraNew;
    // Needs the old AA, so it has to come before SetAA below.
    if (Counts(*surcharge))
        TakeOutOfTotals(RoundAmount(surcharge->GetAA()));
    const double amount = WithinRowBounds(PercentOf(base, surcharge->GetPC()), *surcharge);
    const double adjustment = RoundAmount(amount - surcharge->GetPA());
    if (Counts(*surcharge))
        PutIntoTotals(adjustment);
    // The next adjustment starts from this base, so it must be stored each time, even when a bound
    // held the amount.
    surcharge->SetOA(base);
    surcharge->SetAA(adjustment);
    return adjustment;
}

std::pair<double, double> CInvoice::SumEarlierSurcharges(const std::string& code,
                                                         std::span<const CInvoiceItem* const> rows,
                                                         double newAmount, std::span<const double> newAmounts,
                                                         std::span<const double> oldAmounts)
{
    // The second sum starts with the row's own new amount, the first with 0, because
    // RecalcSurchargeRow subtracts oldAmount separately. With newAmount -20 and one matching
    // earlier surcharge moved from 0 to -2 the result is 0 and -22.
    std::pair<double, double> sums{0, newAmount};
    for (std::size_t j = 0; j < rows.size() && j < newAmounts.size() && j < oldAmounts.size(); ++j) {
        if (RowHasSurchargeCode(code, rows[j])) {
            sums.first += oldAmounts[j];
            sums.second += newAmounts[j];
        }
    }
    return sums;
}

bool CInvoice::RowHasSurchargeCode(const std::string& code, const CInvoiceItem* row)
{
    // An empty code would otherwise match the unused positions of a row.
    if (!row || code.empty())
        return false;
    for (int position = 1; position <= kSurchargeCodes; ++position) {
        if (row->GetSurchargeCode(position) == code)
            return true;
    }
    return false;
}

// The minimum-charge row tops the rows that count towards the minimum up to
// MIN, never below zero. It moves the totals whatever its E.
void CInvoice::RecalcMinimumCharge(double newAmount, const std::string& reasonCode)
{
    // The empty code matches whatever code the row has, so this takes the first minimum-charge
    // row.
    CInvoiceItem* minimum = FindRowByTypeAndCode(charge_type::kMinimumCharge, "");
    if (!minimum)
        return;
    TakeOutOfTotals(minimum->GetAA());
    double target = m_min - MinimumChargeSum(*minimum);
    double change = 0;
    // With the row adjusted to zero and the minimum back at the received PA, the adjustment and
    // its reason are cleared. Otherwise the row gets the difference to PA: MIN 50, a sum of 42 and
    // PA 0 give 8; a sum of 60 and PA 5 give a target of 0 and a change of -5.
    if (CompareAmounts(newAmount, 0) == 0 && CompareAmounts(target, minimum->GetPA()) == 0) {
        minimum->SetAA(0);
        minimum->SetARC("");
    } else {
        if (target < 0)
            target = 0;
        change = RoundAmount(target - minimum->GetPA());
        // A row that had no adjustment and gets none keeps its reason code.
        if (change != 0 || minimum->GetAA() != 0) {
            minimum->SetAA(change);
            minimum->SetARC(reasonCode);
        }
    }
    PutIntoTotals(change);
}

double CInvoice::MinimumChargeSum(const CInvoiceItem& minimum) const
{
    double sum = 0;
    for (const auto& row : m_rows) {
        // The minimum row must not count towards itself. IDs are compared only when not empty, or
        // every row without an ID would drop out of the sum.
        const bool isMinimum = row.get() == &minimum || (!minimum.GetID().empty() && row->GetID() == minimum.GetID());
        if (!isMinimum && row->GetSM() == 'Y' && Counts(*row))
            sum += row->GetPA() + row->GetAA();
    }
    return sum;
}

// Unlike the surcharges, each tax is computed anew from the rows, so it must run after they all
// have their AA. Base 90 at 20 percent with PA 20 gives 18 and an adjustment of -2. Tax rows are
// no part of a tax base, so their order does not matter.
void CInvoice::RecalcTaxes()
{
    for (const auto& row : m_rows) {
        CInvoiceItem& tax = *row;
        if (tax.GetT() != charge_type::kTax)
            continue;
        if (Counts(tax))
            TakeOutOfTotals(RoundAmount(tax.GetAA()));
        const double base = TaxBase(tax);
        const double amount = WithinRowBounds(PercentOf(base, tax.GetPC()), tax);
        tax.SetAA(amount - RoundAmount(tax.GetPA()));
        tax.SetOA(base);
        if (Counts(tax))
            PutIntoTotals(tax.GetAA());
    }
}

// The rows of the tax's type that count, surcharges and minimum charge
// included, with their adjustments.
double CInvoice::TaxBase(const CInvoiceItem& tax) const
{
    double base = 0;
    for (const auto& row : m_rows) {
        if (row->GetT() != charge_type::kTax && row->GetTT() == tax.GetTT() && Counts(*row))
            base += RoundAmount(row->GetPA()) + RoundAmount(row->GetAA());
    }
    return base;
}

// The amount to pay is rounded like the totals, so that it is a whole
// number of cents.
void CInvoice::FinishTotals()
{
    m_tpl = RoundAmount(m_tpl);
    m_tma = RoundAmount(m_tma);
    // TMA is positive, hence subtracted: PAM 100, TPL 5 and TMA 12 give 93.
    m_pay = RoundAmount(GetPAM() + m_tpl - m_tma);
}

// An empty code matches every row of the type; among several matches the first in row order is
// returned. The row stays owned by m_rows.
CInvoiceItem* CInvoice::FindRowByTypeAndCode(int type, const std::string& code) const
{
    for (const auto& row : m_rows) {
        if (row->GetT() == type && (code.empty() || row->GetC() == code))
            return row.get();
    }
    return nullptr;
}

CInvoiceItem* CInvoice::FindRowByID(const std::string& id) const
{
    for (const auto& row : m_rows) {
        if (row->GetID() == id)
            return row.get();
    }
    return nullptr;
}

double CInvoice::PercentOf(double value, double percentage)
{
    return RoundAmount(value * percentage / 100);
}

CInvoiceItem* CInvoice::FindAutoReplacementRow(int index) const
{
    return GetRow(FindAutoReplacementIndex(index));
}

int CInvoice::FindAutoReplacementIndex(int index) const
{
    const CInvoiceItem* row = GetRow(index);
    if (!row || row->GetSRC() != 4)
        return -1;
    // The replacement is tied to its row by line number, not by position: for N 7 it is the
    // auto-replacement row with N 8, wherever that stands in the list.
    const std::uint32_t next = row->GetN() + 1;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i]->GetT() == charge_type::kAutoReplacement && m_rows[i]->GetN() == next)
            return static_cast<int>(i);
    }
    return -1;
}

// Recomputes the replacement row from the row's adjusted quantity, so AQ and ARC of that row must
// be set before the call. Type 2 invoices are left alone.
bool CInvoice::ApplyAutoReplacement(int index, const std::string& reasonCode)
{
    const CInvoiceItem* row = GetRow(index);
    const int at = FindAutoReplacementIndex(index);
    if (!row || at < 0 || GetTYPE() == 2)
        return false;
    CInvoiceItem& replacement = *GetRow(at);
    // Only whole pieces count. Billed 10 at SRP 20 gives quantity 2; with a replacement PBQ of 3
    // and PR 5.00 the adjustment is -1 piece and -5.00.
    const double billed = std::trunc(row->GetPBQ() + row->GetAQ());
    const int quantity = RoundAwayFromZero(billed * row->GetSRP() / 100);
    const double amount = LineAmount(quantity - replacement.GetPBQ(), replacement.GetPR());
    // Must precede SetAA, because it takes the old AA out of the totals; with the new amount
    // already stored the totals would not move.
    ApplyAdjustment(at, amount, reasonCode);
    replacement.SetAQ(quantity - replacement.GetPBQ());
    replacement.SetAA(amount);
    replacement.SetARC(row->GetARC());
    return true;
}

// Appends without clearing the list; the pointers refer to rows the invoice still owns.
void CInvoice::CollectRentWashRowsWithoutSize(std::vector<CInvoiceItem*>& list) const
{
    for (const auto& row : m_rows) {
        const bool rentOrWash = row->GetT() == charge_type::kRent || row->GetT() == charge_type::kWash;
        if (rentOrWash && row->GetSC().empty())
            list.push_back(row.get());
    }
}

bool CInvoice::PrefillPQ(const std::string& key)
{
    // Checked in a pass of its own, so that a row still lacking its typed quantity gives false
    // before any other row is filled. True also covers the case where nothing had to be filled.
    for (const auto& row : m_rows) {
        if (row->GetPQ().empty() && row->GetSER() != 0 && row->GetSER() != 2)
            return false;
    }
    bool changed = false;
    for (const auto& row : m_rows) {
        if (row->GetPQ().empty() && row->GetSER() == 2) {
            row->SetPQ(FormatDecimal(row->GetQTP(), 0));
            changed = true;
        }
    }
    if (changed)
        Save(key);
    return true;
}
