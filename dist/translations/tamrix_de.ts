<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ChartWindow</name>
    <message>
        <location filename="../../extras/chart_window.cpp" line="+23"/>
        <source>Loan Chart</source>
        <translation>Darlehensdiagramm</translation>
    </message>
</context>
<context>
    <name>CompareWindow</name>
    <message>
        <location filename="../../extras/compare_window.cpp" line="+46"/>
        <source>Principal</source>
        <translation>Darlehensbetrag</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Rate</source>
        <translation>Zinssatz</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Points and fees</source>
        <translation>Punkte und Gebühren</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Closing costs</source>
        <translation>Abschlusskosten</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Payment</source>
        <translation>Rate</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>First total monthly payment</source>
        <translation>Erste monatliche Gesamtzahlung</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Disclosed APR</source>
        <translation>Effektivzins (US, APR)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>APRC</source>
        <translation>Effektiver Jahreszins</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>In five years</source>
        <translation>In fünf Jahren</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Total cost to the horizon</source>
        <translation>Gesamtkosten bis zum Horizont</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cheaper from payment</source>
        <translation>Günstiger ab Rate</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Balance refinanced</source>
        <translation>Umgeschuldeter Restbetrag</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Monthly saving</source>
        <translation>Monatliche Ersparnis</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Simple break-even</source>
        <translation>Einfache Gewinnschwelle</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Full break-even</source>
        <translation>Volle Gewinnschwelle</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Interest left on the current loan</source>
        <translation>Restzinsen des laufenden Darlehens</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Interest on the new loan</source>
        <translation>Zinsen des neuen Darlehens</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+308"/>
        <source>never</source>
        <translation>nie</translation>
    </message>
    <message>
        <location line="-307"/>
        <source>%1 months</source>
        <translation>%1 Monate</translation>
    </message>
    <message>
        <location line="+15"/>
        <location line="+250"/>
        <source>Computed loan</source>
        <translation>Berechnetes Darlehen</translation>
    </message>
    <message>
        <location line="-221"/>
        <source>principal</source>
        <translation>Darlehensbetrag</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>APR</source>
        <translation>Jahreszins</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>number of payments</source>
        <translation>Anzahl der Raten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>payment</source>
        <translation>Rate</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>The loan file &quot;%1&quot; gives no %2.</source>
        <translation>Die Darlehensdatei „%1“ gibt keinen Wert für %2 an.</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>&amp;Use in Main Window</source>
        <translation>Ins Hauptfenster &amp;laden</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Compare Offers</source>
        <translation>Angebote vergleichen</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Offers</source>
        <translation>Angebote</translation>
    </message>
    <message>
        <location line="-11"/>
        <source>&amp;Add...</source>
        <translation>&amp;Hinzufügen...</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Horizon in payments</source>
        <translation>Horizont in Raten</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Horizon (payments):</source>
        <translation>Hori&amp;zont (Raten):</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Refinance</source>
        <translation>Umschuldung</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Refinance after payment</source>
        <translation>Umschulden nach Rate</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Refinance by</source>
        <translation>Umschulden durch</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>After &amp;payment:</source>
        <translation>Nach &amp;Rate:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Refinanced &amp;by:</source>
        <translation>Umgeschuldet &amp;durch:</translation>
    </message>
    <message>
        <location line="+91"/>
        <source>The computed loan beside up to three loan files (Add...).</source>
        <translation>Das berechnete Darlehen neben bis zu drei Darlehensdateien (Hinzufügen...).</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+187"/>
        <source>Compute a loan to compare offers with it.</source>
        <translation>Berechnen Sie ein Darlehen, um Angebote damit zu vergleichen.</translation>
    </message>
    <message>
        <location line="-175"/>
        <location line="+114"/>
        <source>not computed</source>
        <translation>nicht berechnet</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>nothing owed</source>
        <translation>nichts geschuldet</translation>
    </message>
    <message>
        <location line="-59"/>
        <source>Total cost to payment %1</source>
        <translation>Gesamtkosten bis Rate %1</translation>
    </message>
    <message>
        <location line="+109"/>
        <source>Add Loan Files</source>
        <translation>Darlehensdateien hinzufügen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Loan files (*.tamrix)</source>
        <translation>Darlehensdateien (*.tamrix)</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>At most %1 offers are compared: remove one first.</source>
        <translation>Höchstens %1 Angebote werden verglichen: Entfernen Sie zuerst eines.</translation>
    </message>
</context>
<context>
    <name>CostsDialog</name>
    <message>
        <location filename="../../ui/costs_dlg.cpp" line="+105"/>
        <location line="+1"/>
        <location line="+147"/>
        <source>Costs</source>
        <translation>Kosten</translation>
    </message>
    <message>
        <location line="-132"/>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>An amount a month</source>
        <translation>Ein Betrag im Monat</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A percent of the loan a year</source>
        <translation>Ein Prozentsatz des Darlehens im Jahr</translation>
    </message>
    <message>
        <location line="-96"/>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>At 78 % of the price</source>
        <translation>Bei 78 % des Kaufpreises</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>At 80 % of the price</source>
        <translation>Bei 80 % des Kaufpreises</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>At the midpoint</source>
        <translation>Zur Hälfte der Laufzeit</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Never</source>
        <translation>Nie</translation>
    </message>
    <message>
        <location line="+105"/>
        <source>Automatic: at 78 % of the price when the price is given, at the midpoint of the loan otherwise</source>
        <translation>Automatisch: bei 78 % des Kaufpreises, wenn er angegeben ist, sonst zur Hälfte der Laufzeit</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>An amount a year</source>
        <translation>Ein Betrag im Jahr</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A percent of the price a year</source>
        <translation>Ein Prozentsatz des Kaufpreises im Jahr</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>At closing</source>
        <translation>Bei Abschluss</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Price:</source>
        <translation>&amp;Kaufpreis:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Down payment:</source>
        <translation>&amp;Anzahlung:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Poi&amp;nts (%):</source>
        <translation>&amp;Disagio (%):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Lender&apos;s fees:</source>
        <translation>Gebühren der &amp;Bank:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ot&amp;her costs:</source>
        <translation>Übrige Ko&amp;sten:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Prepaid &amp;interest:</source>
        <translation>Vorausbezahlte &amp;Zinsen:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Mortgage insurance</source>
        <translation>Kreditausfallversicherung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Mortgage insurance:</source>
        <translation>Kreditausfall&amp;versicherung:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cha&amp;rged as:</source>
        <translation>Berechnet a&amp;ls:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Ends:</source>
        <translation>&amp;Endet:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Up-front premium (%):</source>
        <translation>Einmal&amp;prämie (%):</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>With each payment</source>
        <translation>Mit jeder Rate</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Property &amp;tax:</source>
        <translation>&amp;Grundsteuer:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ta&amp;x charged as:</source>
        <translation>Grundsteuer a&amp;ngegeben als:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Homeowner&apos;s insurance a &amp;year:</source>
        <translation>&amp;Wohngebäudeversicherung im Jahr:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Association dues a month:</source>
        <translation>&amp;Hausgeld im Monat:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Mortgage insurance charged as</source>
        <translation>Kreditausfallversicherung berechnet als</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mortgage insurance ends</source>
        <translation>Kreditausfallversicherung endet</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Property tax charged as</source>
        <translation>Grundsteuer angegeben als</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Cancel</source>
        <translation>Abbre&amp;chen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Loan Co&amp;st...</source>
        <translation>Darlehenskos&amp;ten...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Loan Cost...</source>
        <translation>Darlehenskosten...</translation>
    </message>
    <message>
        <location line="+111"/>
        <source>Type it as digits with at most one decimal point, or leave it empty for none.</source>
        <translation>Geben Sie den Wert mit Ziffern und höchstens einem Dezimalpunkt ein, oder lassen Sie das Feld für keinen leer.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Type it as your desktop writes numbers, for example %1, or leave it empty for none.</source>
        <translation>Geben Sie den Wert so ein, wie Ihr Desktop Zahlen schreibt, zum Beispiel %1, oder lassen Sie das Feld für keinen leer.</translation>
    </message>
    <message>
        <location line="-243"/>
        <source>The principal cannot be computed beside a down payment: it is the price less the down payment. Compute another quantity, or clear the down payment in Costs.</source>
        <translation>Der Darlehensbetrag lässt sich neben einer Anzahlung nicht berechnen: Er ist der Kaufpreis abzüglich der Anzahlung. Berechnen Sie eine andere Größe, oder leeren Sie die Anzahlung unter Kosten.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The principal cannot be computed beside an up-front premium, which is a percent of it. Compute another quantity, or clear the premium in Costs.</source>
        <translation>Der Darlehensbetrag lässt sich neben einer Einmalprämie, die ein Prozentsatz von ihm ist, nicht berechnen. Berechnen Sie eine andere Größe, oder leeren Sie die Prämie unter Kosten.</translation>
    </message>
</context>
<context>
    <name>LoanCostPage</name>
    <message>
        <location filename="../../extras/loan_cost_page.cpp" line="+27"/>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Loan Cost</source>
        <translation>Darlehenskosten</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Projected Payments</source>
        <translation>Voraussichtliche Zahlungen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Costs at Closing</source>
        <translation>Kosten bei Abschluss</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Comparisons</source>
        <translation>Vergleichswerte</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Payments</source>
        <translation>Raten</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Principal and interest</source>
        <translation>Tilgung und Zinsen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mortgage insurance</source>
        <translation>Kreditausfallversicherung</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Escrow</source>
        <translation>Treuhandanteil</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Total payment</source>
        <translation>Rate gesamt</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Lender credit</source>
        <translation>Gutschrift der Bank</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Points</source>
        <translation>Disagio</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lender&apos;s fees</source>
        <translation>Gebühren der Bank</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Other costs</source>
        <translation>Übrige Kosten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Prepaid interest</source>
        <translation>Vorausbezahlte Zinsen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Up-front premium financed</source>
        <translation>Mitfinanzierte Einmalprämie</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Closing costs</source>
        <translation>Abschlusskosten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Down payment</source>
        <translation>Anzahlung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cash to close</source>
        <translation>Bei Abschluss zu zahlen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paid in 5 years</source>
        <translation>In 5 Jahren gezahlt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Principal repaid in 5 years</source>
        <translation>In 5 Jahren getilgt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Annual percentage rate (US APR)</source>
        <translation>Effektivzins (US, APR)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>APRC (EU annual percentage rate of charge)</source>
        <translation>Effektiver Jahreszins</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Total interest percentage</source>
        <translation>Gesamtzinsanteil</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Finance charge</source>
        <translation>Finanzierungskosten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Amount financed</source>
        <translation>Nettodarlehensbetrag</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Total of payments</source>
        <translation>Gesamtbetrag der Zahlungen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>No loan yet: compute one in the main window.</source>
        <translation>Noch kein Darlehen: Berechnen Sie eines im Hauptfenster.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>This loan has no cost figures: in whole cents its payments do not repay it, or no rate makes them equal the amount financed.</source>
        <translation>Für dieses Darlehen gibt es keine Kostenwerte: In ganzen Cent tilgen seine Raten es nicht, oder kein Zinssatz macht sie dem Nettodarlehensbetrag gleich.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Loan of %1 at %2 %: %3 payments of %4 (principal and interest).</source>
        <translation>Darlehen über %1 zu %2 %: %3 Raten zu %4 (Tilgung und Zinsen).</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1 to %2</source>
        <translation>%1 bis %2</translation>
    </message>
</context>
<context>
    <name>LoanCostWindow</name>
    <message>
        <location filename="../../extras/loan_cost_window.cpp" line="+57"/>
        <source>Loan</source>
        <translation>Darlehen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Projected payments</source>
        <translation>Voraussichtliche Zahlungen</translation>
    </message>
    <message>
        <location line="-11"/>
        <source>Export PD&amp;F...</source>
        <translation>PDF e&amp;xportieren...</translation>
    </message>
    <message>
        <location line="+158"/>
        <source>Export &amp;PDF...</source>
        <translation>&amp;PDF exportieren...</translation>
    </message>
</context>
<context>
    <name>LoanCosts</name>
    <message>
        <location filename="../../calc/loan_costs.cpp" line="+128"/>
        <source>The home&apos;s price must be an amount of 0 or more.</source>
        <translation>Der Kaufpreis muss ein Betrag von 0 oder mehr sein.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The down payment must be an amount of 0 or more.</source>
        <translation>Die Anzahlung muss ein Betrag von 0 oder mehr sein.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The discount points must be a percent below 100.</source>
        <translation>Das Disagio muss ein Prozentsatz unter 100 sein.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The lender&apos;s fees must be an amount of 0 or more.</source>
        <translation>Die Gebühren der Bank müssen ein Betrag von 0 oder mehr sein.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The other closing costs must be an amount of 0 or more.</source>
        <translation>Die übrigen Abschlusskosten müssen ein Betrag von 0 oder mehr sein.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The prepaid interest must be an amount of 0 or more.</source>
        <translation>Die vorausbezahlten Zinsen müssen ein Betrag von 0 oder mehr sein.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The mortgage insurance a month must be an amount of 0 or more.</source>
        <translation>Die Kreditausfallversicherung im Monat muss ein Betrag von 0 oder mehr sein.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The mortgage insurance rate must be a yearly percent of 0 or more.</source>
        <translation>Der Satz der Kreditausfallversicherung muss ein Jahresprozentsatz von 0 oder mehr sein.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The up-front mortgage insurance premium must be a percent of 0 or more.</source>
        <translation>Die einmalige Prämie der Kreditausfallversicherung muss ein Prozentsatz von 0 oder mehr sein.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The property tax must be an amount a year of 0 or more.</source>
        <translation>Die Grundsteuer muss ein Jahresbetrag von 0 oder mehr sein.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The property tax rate must be a percent of 0 or more.</source>
        <translation>Der Grundsteuersatz muss ein Prozentsatz von 0 oder mehr sein.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The homeowner&apos;s insurance must be an amount a year of 0 or more.</source>
        <translation>Die Wohngebäudeversicherung muss ein Jahresbetrag von 0 oder mehr sein.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The association dues must be an amount a month of 0 or more.</source>
        <translation>Das Hausgeld muss ein Monatsbetrag von 0 oder mehr sein.</translation>
    </message>
    <message>
        <location line="+109"/>
        <source>The discount points must be below 100 %.</source>
        <translation>Das Disagio muss unter 100 % liegen.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>A down payment needs the home&apos;s price.</source>
        <translation>Eine Anzahlung braucht den Kaufpreis.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The down payment must be below the home&apos;s price.</source>
        <translation>Die Anzahlung muss unter dem Kaufpreis liegen.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Mortgage insurance ending at 78 % or 80 % needs the home&apos;s price.</source>
        <translation>Eine Kreditausfallversicherung, die bei 78 % oder 80 % endet, braucht den Kaufpreis.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Mortgage insurance is an amount a month or a yearly percent, not both.</source>
        <translation>Die Kreditausfallversicherung ist ein Monatsbetrag oder ein Jahresprozentsatz, nicht beides.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Property tax is an amount a year or a percent of the price, not both.</source>
        <translation>Die Grundsteuer ist ein Jahresbetrag oder ein Prozentsatz des Kaufpreises, nicht beides.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>A property tax rate needs the home&apos;s price.</source>
        <translation>Ein Grundsteuersatz braucht den Kaufpreis.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The up-front mortgage insurance premium must be below 100 %.</source>
        <translation>Die einmalige Prämie der Kreditausfallversicherung muss unter 100 % liegen.</translation>
    </message>
</context>
<context>
    <name>LoanDocument</name>
    <message>
        <location filename="../../ui/loan_document.cpp" line="+106"/>
        <source>%1 (changed)</source>
        <translation>%1 (geändert)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location line="+95"/>
        <source>Open Loan</source>
        <translation>Darlehen öffnen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Loan files (*.tamrix);;All files (*)</source>
        <translation>Darlehensdateien (*.tamrix);;Alle Dateien (*)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The loan file &quot;%1&quot; is no longer there. It has been removed from Recent Loans.</source>
        <translation>Die Darlehensdatei „%1“ ist nicht mehr vorhanden. Sie wurde aus den zuletzt verwendeten Darlehen entfernt.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Save Loan As</source>
        <translation>Darlehen speichern unter</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Loan files (*.tamrix)</source>
        <translation>Darlehensdateien (*.tamrix)</translation>
    </message>
    <message>
        <location line="+104"/>
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Ope&amp;n Loan...</source>
        <translation>Darlehen ö&amp;ffnen...</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Sa&amp;ve Loan</source>
        <translation>Darlehen spei&amp;chern</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+27"/>
        <source>Save Loan &amp;As...</source>
        <translation>Darlehen speichern &amp;unter...</translation>
    </message>
    <message>
        <location line="-22"/>
        <location line="+23"/>
        <source>&amp;Recent Loans</source>
        <translation>&amp;Zuletzt verwendete Darlehen</translation>
    </message>
    <message>
        <location line="-10"/>
        <source>&amp;Open Loan...</source>
        <translation>Darlehen ö&amp;ffnen...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Open Loan (Ctrl+O)</source>
        <translation>Darlehen öffnen (Strg+O)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Save Loan</source>
        <translation>Darlehen &amp;speichern</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Save Loan (Ctrl+S)</source>
        <translation>Darlehen speichern (Strg+S)</translation>
    </message>
</context>
<context>
    <name>LoanTermsDialog</name>
    <message>
        <location filename="../../ui/loan_terms_dlg.cpp" line="+33"/>
        <location line="+18"/>
        <source>Monthly</source>
        <translation>Monatlich</translation>
    </message>
    <message>
        <location line="-17"/>
        <source>Semi-monthly</source>
        <translation>Halbmonatlich</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Biweekly</source>
        <translation>Zweiwöchentlich</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Weekly</source>
        <translation>Wöchentlich</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+13"/>
        <source>Quarterly</source>
        <translation>Vierteljährlich</translation>
    </message>
    <message>
        <location line="-12"/>
        <source>Half-yearly</source>
        <translation>Halbjährlich</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Yearly</source>
        <translation>Jährlich</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>With every payment</source>
        <translation>Mit jeder Rate</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Annually</source>
        <translation>Jährlich</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Semi-annually</source>
        <translation>Halbjährlich</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Daily</source>
        <translation>Täglich</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Continuously</source>
        <translation>Stetig</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Monthly payments</source>
        <translation>Monatliche Raten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>paid at the end of each month</source>
        <translation>fällig am Ende jedes Monats</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>paid at the start of each month</source>
        <translation>fällig am Anfang jedes Monats</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Semi-monthly payments</source>
        <translation>Halbmonatliche Raten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>paid at the end of each half-month</source>
        <translation>fällig am Ende jedes Halbmonats</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>paid at the start of each half-month</source>
        <translation>fällig am Anfang jedes Halbmonats</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Biweekly payments</source>
        <translation>Zweiwöchentliche Raten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>paid at the end of every two weeks</source>
        <translation>fällig am Ende jeder zweiten Woche</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>paid at the start of every two weeks</source>
        <translation>fällig am Anfang jeder zweiten Woche</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Weekly payments</source>
        <translation>Wöchentliche Raten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>paid at the end of each week</source>
        <translation>fällig am Ende jeder Woche</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>paid at the start of each week</source>
        <translation>fällig am Anfang jeder Woche</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Quarterly payments</source>
        <translation>Vierteljährliche Raten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>paid at the end of each quarter</source>
        <translation>fällig am Ende jedes Quartals</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>paid at the start of each quarter</source>
        <translation>fällig am Anfang jedes Quartals</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Half-yearly payments</source>
        <translation>Halbjährliche Raten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>paid at the end of each half-year</source>
        <translation>fällig am Ende jedes Halbjahres</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>paid at the start of each half-year</source>
        <translation>fällig am Anfang jedes Halbjahres</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Yearly payments</source>
        <translation>Jährliche Raten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>paid at the end of each year</source>
        <translation>fällig am Ende jedes Jahres</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>paid at the start of each year</source>
        <translation>fällig am Anfang jedes Jahres</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>compounded annually</source>
        <translation>jährlich verzinst</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>compounded semi-annually</source>
        <translation>halbjährlich verzinst</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>compounded quarterly</source>
        <translation>vierteljährlich verzinst</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+8"/>
        <source>compounded monthly</source>
        <translation>monatlich verzinst</translation>
    </message>
    <message>
        <location line="-6"/>
        <source>compounded daily</source>
        <translation>täglich verzinst</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>compounded continuously</source>
        <translation>stetig verzinst</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>compounded with every payment</source>
        <translation>mit jeder Rate verzinst</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>%1, %2, %3</source>
        <translation>%1, %2, %3</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>, balloon %1</source>
        <translation>, Schlussrate %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>, the first %1 interest-only</source>
        <translation>, die ersten %1 tilgungsfrei</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>, accelerated</source>
        <translation>, beschleunigt</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+1"/>
        <location line="+106"/>
        <source>Loan Terms</source>
        <translation>Darlehensbedingungen</translation>
    </message>
    <message>
        <location line="-99"/>
        <source>Payments a year</source>
        <translation>Raten pro Jahr</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Compounding</source>
        <translation>Verzinsung</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Payment timing</source>
        <translation>Fälligkeit der Raten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;End of period</source>
        <translation>Am &amp;Ende der Periode</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Start of period</source>
        <translation>Am &amp;Anfang der Periode</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>End of period</source>
        <translation>Am Ende der Periode</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Start of period</source>
        <translation>Am Anfang der Periode</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Balloon</source>
        <translation>Schlussrate</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Interest-only payments</source>
        <translation>Tilgungsfreie Raten</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Accelerated</source>
        <translation>&amp;Beschleunigt</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Accelerated</source>
        <translation>Beschleunigt</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Payments a &amp;year:</source>
        <translation>&amp;Raten pro Jahr:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Co&amp;mpounding:</source>
        <translation>&amp;Verzinsung:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Balloon:</source>
        <translation>&amp;Schlussrate:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Interest-only payments:</source>
        <translation>&amp;Tilgungsfreie Raten:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Cancel</source>
        <translation>Abbre&amp;chen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>The balloon is not an amount of 0 or more. Type it as digits with at most one decimal point, or leave it empty for none.</source>
        <translation>Die Schlussrate ist kein Betrag von 0 oder mehr. Geben Sie sie mit Ziffern und höchstens einem Dezimalpunkt ein, oder lassen Sie das Feld für keine Schlussrate leer.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The balloon is not an amount of 0 or more. Type it as your desktop writes numbers, for example %1, or leave it empty for none.</source>
        <translation>Die Schlussrate ist kein Betrag von 0 oder mehr. Geben Sie sie so ein, wie Ihr Desktop Zahlen schreibt, zum Beispiel %1, oder lassen Sie das Feld leer für keine.</translation>
    </message>
</context>
<context>
    <name>PlanChart</name>
    <message>
        <location filename="../../extras/plan_chart.cpp" line="+49"/>
        <source>Chart of the loan and its plans</source>
        <translation>Diagramm des Darlehens und seiner Pläne</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>%1: remaining</source>
        <translation>%1: Restschuld</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: interest paid</source>
        <translation>%1: gezahlte Zinsen</translation>
    </message>
</context>
<context>
    <name>QApplication</name>
    <message>
        <location filename="../../extras/table_export.cpp" line="+174"/>
        <source>Export CSV</source>
        <translation>CSV exportieren</translation>
    </message>
    <message>
        <location filename="../../extras/loan_cost_window.cpp" line="+12"/>
        <location filename="../../extras/table_export.cpp" line="+29"/>
        <source>Export PDF</source>
        <translation>PDF exportieren</translation>
    </message>
    <message>
        <location filename="../../extras/table_export.cpp" line="+4"/>
        <source>Page 0</source>
        <translation>Seite 0</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Exporting PDF</source>
        <translation>PDF wird exportiert</translation>
    </message>
</context>
<context>
    <name>QChart</name>
    <message>
        <location filename="../../extras/chart_axes.cpp" line="+19"/>
        <source>Year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Amount</source>
        <translation>Betrag</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../../extras/register.cpp" line="+18"/>
        <source>&amp;Copy Table</source>
        <translation>Tabelle &amp;kopieren</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Export C&amp;SV...</source>
        <translation>C&amp;SV exportieren...</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Export &amp;PDF...</source>
        <translation>&amp;PDF exportieren...</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>C&amp;hart...</source>
        <translation>&amp;Diagramm...</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;What If...</source>
        <translation>&amp;Was wäre, wenn...</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>&amp;Loan Cost...</source>
        <translation>Dar&amp;lehenskosten...</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Compare &amp;Offers...</source>
        <translation>&amp;Angebote vergleichen...</translation>
    </message>
</context>
<context>
    <name>QProgressDialog</name>
    <message>
        <location filename="../../extras/table_export.cpp" line="-127"/>
        <source>Page %1</source>
        <translation>Seite %1</translation>
    </message>
</context>
<context>
    <name>ScheduleChart</name>
    <message>
        <location filename="../../extras/schedule_chart.cpp" line="+59"/>
        <source>Remaining principal</source>
        <translation>Restschuld</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Principal paid</source>
        <translation>Gezahlte Tilgung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Interest paid</source>
        <translation>Gezahlte Zinsen</translation>
    </message>
    <message>
        <location line="+86"/>
        <source>Total of payments: %1   Total interest: %2   Last payment: %3</source>
        <translation>Summe der Raten: %1   Zinsen gesamt: %2   Letzte Rate: %3</translation>
    </message>
    <message>
        <location line="+64"/>
        <source>Save as P&amp;NG...</source>
        <translation>Als P&amp;NG speichern...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save as S&amp;VG...</source>
        <translation>Als S&amp;VG speichern...</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Save Chart as PNG</source>
        <translation>Diagramm als PNG speichern</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Save Chart as SVG</source>
        <translation>Diagramm als SVG speichern</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>PNG images (*.png)</source>
        <translation>PNG-Bilder (*.png)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>SVG images (*.svg)</source>
        <translation>SVG-Bilder (*.svg)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Error!</source>
        <translation>Fehler!</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>The chart could not be saved.</source>
        <translation>Das Diagramm konnte nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>Tamrix</name>
    <message>
        <location filename="../../base/string_table.cpp" line="+12"/>
        <location filename="../../res/dlg_about.cpp" line="+16"/>
        <source>Mortgage Calculator</source>
        <translation>Hypothekenrechner</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save Mortgage File</source>
        <translation>Hypothekendatei speichern</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Date</source>
        <comment>column title</comment>
        <translation>Datum</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Principal</source>
        <comment>column title</comment>
        <translation>Tilgung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Interest</source>
        <comment>column title</comment>
        <translation>Zinsen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Rem. Principal</source>
        <comment>column title</comment>
        <translation>Restschuld</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Total Interest</source>
        <comment>column title</comment>
        <translation>Zinsen gesamt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Iterative computation failed!</source>
        <translation>Die iterative Berechnung ist fehlgeschlagen!</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+4"/>
        <location line="+2"/>
        <location line="+31"/>
        <source>Error!</source>
        <translation>Fehler!</translation>
    </message>
    <message>
        <location line="-35"/>
        <source>Payment is lower than monthly interest.  The debt will never be paid!</source>
        <translation>Die Rate ist niedriger als die monatlichen Zinsen.  Die Schuld wird nie getilgt!</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Can&apos;t open file for saving!</source>
        <translation>Die Datei kann nicht zum Speichern geöffnet werden!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Jan</source>
        <translation>Jan</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Feb</source>
        <translation>Feb</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mar</source>
        <translation>Mär</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Apr</source>
        <translation>Apr</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>May</source>
        <translation>Mai</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Jun</source>
        <translation>Jun</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Jul</source>
        <translation>Jul</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Aug</source>
        <translation>Aug</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sep</source>
        <translation>Sep</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Oct</source>
        <translation>Okt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Nov</source>
        <translation>Nov</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Dec</source>
        <translation>Dez</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>OS/2 Mortgage Calculator v1.10<byte value="xd"/><byte value="xd"/></source>
        <translation>OS/2-Hypothekenrechner v1.10<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <location line="+4"/>
        <location filename="../../res/dlg_main.cpp" line="+15"/>
        <source>Principal</source>
        <translation>Darlehensbetrag</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../res/dlg_main.cpp" line="+2"/>
        <source>APR</source>
        <translation>Zinssatz</translation>
    </message>
    <message>
        <location line="+1"/>
        <source># of months</source>
        <translation>Anzahl Monate</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../res/dlg_main.cpp" line="+4"/>
        <source>Payment</source>
        <translation>Rate</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Page</source>
        <translation>Seite</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>These values give no finite result!</source>
        <translation>Diese Werte ergeben kein endliches Ergebnis!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The number of months would lie outside 0 to 65535!</source>
        <translation>Die Anzahl der Monate läge außerhalb von 0 bis 65535!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Error writing the file! Nothing was saved.</source>
        <translation>Fehler beim Schreiben der Datei! Es wurde nichts gespeichert.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Can&apos;t open the printer queue! Nothing was printed.</source>
        <translation>Die Druckerwarteschlange kann nicht geöffnet werden! Es wurde nichts gedruckt.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The print job could not be sent to the printer queue!</source>
        <translation>Der Druckauftrag konnte nicht an die Druckerwarteschlange gesendet werden!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The print spooler cannot be reached!</source>
        <translation>Der Druckdienst ist nicht erreichbar!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The principal is not a number. Type it with digits and a full stop as the decimal point, without grouping: 100000 or 99999.91.</source>
        <translation>Der Darlehensbetrag ist keine Zahl. Geben Sie ihn mit Ziffern und einem Punkt als Dezimaltrennzeichen ein, ohne Tausendertrennzeichen: 100000 oder 99999.91.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The APR is not a number. Type it in percent with digits and a full stop as the decimal point, without a % sign: 6 or 6.5.</source>
        <translation>Der Zinssatz ist keine Zahl. Geben Sie ihn in Prozent mit Ziffern und einem Punkt als Dezimaltrennzeichen ein, ohne %-Zeichen: 6 oder 6.5.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The number of months is not a whole number from 0 to 65535. Type it with digits only: 360.</source>
        <translation>Die Anzahl der Monate ist keine ganze Zahl von 0 bis 65535. Geben Sie sie nur mit Ziffern ein: 360.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The payment is not a number. Type it with digits and a full stop as the decimal point, without grouping: 599.55.</source>
        <translation>Die Rate ist keine Zahl. Geben Sie sie mit Ziffern und einem Punkt als Dezimaltrennzeichen ein, ohne Tausendertrennzeichen: 599.55.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The principal cannot be below 0. Type 0 or more.</source>
        <translation>Der Darlehensbetrag kann nicht unter 0 liegen. Geben Sie 0 oder mehr ein.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The APR must be above -1200 %. Type a higher rate.</source>
        <translation>Der Zinssatz muss über -1200 % liegen. Geben Sie einen höheren Zinssatz ein.</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>The APR must be above %1 %. Type a higher rate.</source>
        <translation>Der Zinssatz muss über %1 % liegen. Geben Sie einen höheren Zinssatz ein.</translation>
    </message>
    <message>
        <location line="-41"/>
        <source>The number of months must lie from 0 to 65535. Type a number in that range.</source>
        <translation>Die Anzahl der Monate muss zwischen 0 und 65535 liegen. Geben Sie eine Zahl in diesem Bereich ein.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The payment cannot be below 0. Type 0 or more.</source>
        <translation>Die Rate kann nicht unter 0 liegen. Geben Sie 0 oder mehr ein.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>These payments add up to less than the principal, so no rate repays it. Raise the payment or the number of months, or lower the principal.</source>
        <translation>Diese Raten ergeben zusammen weniger als den Darlehensbetrag, daher tilgt ihn kein Zinssatz. Erhöhen Sie die Rate oder die Anzahl der Monate, oder senken Sie den Darlehensbetrag.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The schedule of this result would not end at 0.00: the loan would not be repaid. Change the payment, the rate or the number of months.</source>
        <translation>Der Tilgungsplan dieses Ergebnisses würde nicht bei 0.00 enden: Das Darlehen würde nicht getilgt. Ändern Sie die Rate, den Zinssatz oder die Anzahl der Monate.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>This loan has no payments, so there is nothing a plan can change.</source>
        <translation>Dieses Darlehen hat keine Raten, daher kann ein Plan nichts daran ändern.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>For the lender&apos;s cents an APR must be a decimal number of at most 18 digits, such as 6.125. Type it with fewer digits.</source>
        <translation>Für die Cent-Rundung des Kreditgebers muss ein Zinssatz eine Dezimalzahl mit höchstens 18 Ziffern sein, etwa 6.125. Geben Sie ihn mit weniger Ziffern ein.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>An extra payment or a lump sum cannot be below 0. Type 0 or more.</source>
        <translation>Eine Sonderzahlung oder eine Einmalzahlung kann nicht unter 0 liegen. Geben Sie 0 oder mehr ein.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>A change falls after the loan&apos;s last payment. Choose a payment, or a month and year, within the loan&apos;s term.</source>
        <translation>Eine Änderung liegt nach der letzten Rate des Darlehens. Wählen Sie eine Rate oder einen Monat und ein Jahr innerhalb der Laufzeit.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Two new rates start with the same payment. Keep one of them.</source>
        <translation>Zwei neue Zinssätze beginnen mit derselben Rate. Behalten Sie einen davon.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>A payment of this plan does not cover the month&apos;s interest, so the debt would never be paid. Keep the end date, so that the payment follows the rate, or choose a lower rate.</source>
        <translation>Eine Rate dieses Plans deckt die Zinsen des Monats nicht, daher würde die Schuld nie getilgt. Behalten Sie das Enddatum bei, damit die Rate dem Zinssatz folgt, oder wählen Sie einen niedrigeren Zinssatz.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>This plan would not repay the loan within 65535 payments. Choose a lower rate or pay more.</source>
        <translation>Dieser Plan würde das Darlehen nicht innerhalb von 65535 Raten tilgen. Wählen Sie einen niedrigeren Zinssatz oder zahlen Sie mehr.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>This plan gives no finite result: an amount is too large to compute. Choose smaller amounts.</source>
        <translation>Dieser Plan ergibt kein endliches Ergebnis: Ein Betrag ist zu groß für die Berechnung. Wählen Sie kleinere Beträge.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>A new APR must be above -1200 %. Type a higher rate.</source>
        <translation>Ein neuer Zinssatz muss über -1200 % liegen. Geben Sie einen höheren Zinssatz ein.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>A new APR must be above %1 %. Type a higher rate.</source>
        <translation>Ein neuer Zinssatz muss über %1 % liegen. Geben Sie einen höheren Zinssatz ein.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>These loan terms are not valid: the balloon must be 0 or more. Open Loan Terms and correct them.</source>
        <translation>Diese Darlehenskonditionen sind ungültig: Die Schlussrate muss 0 oder mehr betragen. Öffnen Sie die Darlehenskonditionen und korrigieren Sie sie.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Accelerated payments are biweekly or weekly, without a balloon, and only the payment can be computed for them. Change the loan terms or compute the payment.</source>
        <translation>Beschleunigte Zahlungen sind zweiwöchentlich oder wöchentlich, ohne Schlussrate, und für sie kann nur die Rate berechnet werden. Ändern Sie die Darlehenskonditionen oder berechnen Sie die Rate.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Every payment of this loan would be interest-only, so none would repay it. Lower the interest-only payments or raise the number of payments.</source>
        <translation>Jede Rate dieses Darlehens wäre eine reine Zinszahlung, daher würde keine es tilgen. Verringern Sie die tilgungsfreien Raten oder erhöhen Sie die Anzahl der Raten.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The payments cannot bring the loan to this balloon. Lower the balloon, or change the payment or the number of payments.</source>
        <translation>Mit diesen Raten lässt sich das Darlehen nicht auf diese Schlussrate bringen. Senken Sie die Schlussrate oder ändern Sie die Rate oder die Anzahl der Raten.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The principal is not a number. Type it as your desktop writes numbers, for example %1.</source>
        <translation>Der Darlehensbetrag ist keine Zahl. Geben Sie ihn so ein, wie Ihr Desktop Zahlen schreibt, zum Beispiel %1.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The APR is not a number. Type it in percent as your desktop writes numbers, without grouping or a % sign, for example %1.</source>
        <translation>Der Zinssatz ist keine Zahl. Geben Sie ihn in Prozent so ein, wie Ihr Desktop Zahlen schreibt, ohne Tausendertrennzeichen und ohne %-Zeichen, zum Beispiel %1.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The number of months is not a whole number from 0 to 65535. Type it with digits only, for example %1.</source>
        <translation>Die Anzahl der Monate ist keine ganze Zahl von 0 bis 65535. Geben Sie sie nur mit Ziffern ein, zum Beispiel %1.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The payment is not a number. Type it as your desktop writes numbers, for example %1.</source>
        <translation>Die Rate ist keine Zahl. Geben Sie sie so ein, wie Ihr Desktop Zahlen schreibt, zum Beispiel %1.</translation>
    </message>
    <message>
        <location filename="../../platform/ctl_container_view.cpp" line="+250"/>
        <source>&amp;Font...</source>
        <translation>Sch&amp;riftart...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Font</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <location filename="../../platform/win_accel.cpp" line="+86"/>
        <source>Print Screen</source>
        <translation>Druck</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Ctrl+</source>
        <translation>Strg+</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Alt+</source>
        <translation>Alt+</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Shift+</source>
        <translation>Umschalt+</translation>
    </message>
    <message>
        <location filename="../../platform/win_filedlg.cpp" line="+38"/>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <location filename="../../res/ctl_names.cpp" line="+10"/>
        <source>Amortization schedule</source>
        <translation>Tilgungsplan</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Mortgage Calculator icon</source>
        <translation>Symbol des Hypothekenrechners</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Printer</source>
        <translation>Drucker</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Printing progress</source>
        <translation>Druckfortschritt</translation>
    </message>
    <message>
        <location filename="../../res/dlg_about.cpp" line="+2"/>
        <source>for OS/2 PM</source>
        <translation>für OS/2 PM</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Version 1.10</source>
        <translation>Version 1.10</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Made by the Tamrix project</source>
        <translation>Erstellt vom Tamrix-Projekt</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../../res/dlg_date.cpp" line="+19"/>
        <location filename="../../res/dlg_print.cpp" line="+17"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Questions and reports: see the Tamrix README</source>
        <translation>Fragen, Fehler: siehe Tamrix-README</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>About Mortgage Calculator</source>
        <translation>Über den Hypothekenrechner</translation>
    </message>
    <message>
        <location filename="../../res/dlg_date.cpp" line="+2"/>
        <location filename="../../res/dlg_print.cpp" line="+2"/>
        <source>Cancel</source>
        <translation>Abbruch</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Select Start Date</source>
        <translation>Startdatum wählen</translation>
    </message>
    <message>
        <location filename="../../res/dlg_main.cpp" line="-2"/>
        <source># of Months</source>
        <translation>Anzahl Monate</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Compute</source>
        <translation>Berechnen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Mortgage calculator v1.10</source>
        <translation>Hypothekenrechner v1.10</translation>
    </message>
    <message>
        <location filename="../../res/dlg_print.cpp" line="+6"/>
        <source>Page </source>
        <translation>Seite </translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Select Printer</source>
        <translation>Drucker wählen</translation>
    </message>
    <message>
        <location filename="../../output/shown_text.cpp" line="+9"/>
        <source>Jan</source>
        <comment>month abbreviation</comment>
        <translation>Jan</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Feb</source>
        <comment>month abbreviation</comment>
        <translation>Feb</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mar</source>
        <comment>month abbreviation</comment>
        <translation>Mär</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Apr</source>
        <comment>month abbreviation</comment>
        <translation>Apr</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>May</source>
        <comment>month abbreviation</comment>
        <translation>Mai</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Jun</source>
        <comment>month abbreviation</comment>
        <translation>Jun</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Jul</source>
        <comment>month abbreviation</comment>
        <translation>Jul</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Aug</source>
        <comment>month abbreviation</comment>
        <translation>Aug</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sep</source>
        <comment>month abbreviation</comment>
        <translation>Sep</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Oct</source>
        <comment>month abbreviation</comment>
        <translation>Okt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Nov</source>
        <comment>month abbreviation</comment>
        <translation>Nov</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Dec</source>
        <comment>month abbreviation</comment>
        <translation>Dez</translation>
    </message>
    <message>
        <location filename="../../calc/loan_terms_text.cpp" line="+25"/>
        <source>compounded annually</source>
        <translation>jährlich verzinst</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>compounded semi-annually</source>
        <translation>halbjährlich verzinst</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>compounded quarterly</source>
        <translation>vierteljährlich verzinst</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>compounded monthly</source>
        <translation>monatlich verzinst</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>compounded daily</source>
        <translation>täglich verzinst</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>compounded continuously</source>
        <translation>stetig verzinst</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Terms: %1</source>
        <translation>Konditionen: %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 payments a year</source>
        <translation>%1 Zahlungen im Jahr</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>compounded %1 times a year</source>
        <translation>%1-mal im Jahr verzinst</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>paid at the start</source>
        <translation>vorschüssig gezahlt</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>balloon %1</source>
        <translation>Schlussrate %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 interest-only</source>
        <translation>%1 tilgungsfrei</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>accelerated</source>
        <translation>beschleunigt</translation>
    </message>
</context>
<context>
    <name>TermsStrip</name>
    <message>
        <location filename="../../ui/loan_terms_strip.cpp" line="+51"/>
        <source>Loan &amp;Terms...</source>
        <translation>Darlehens&amp;bedingungen...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Loan Terms...</source>
        <translation>Darlehensbedingungen...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Loan Terms (Ctrl+T)</source>
        <translation>Darlehensbedingungen (Strg+T)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Loan File</source>
        <translation>&amp;Darlehensdatei</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Loan File</source>
        <translation>Darlehensdatei</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open Loan (Ctrl+O), Save Loan (Ctrl+S)</source>
        <translation>Darlehen öffnen (Strg+O), Darlehen speichern (Strg+S)</translation>
    </message>
    <message>
        <location line="+34"/>
        <source># of Payments</source>
        <translation>Anzahl Raten</translation>
    </message>
    <message>
        <location line="-42"/>
        <source>C&amp;osts...</source>
        <translation>&amp;Kosten...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Costs...</source>
        <translation>Kosten...</translation>
    </message>
    <message>
        <location line="+151"/>
        <source>%1, with costs</source>
        <translation>%1, mit Kosten</translation>
    </message>
</context>
<context>
    <name>WhatIfWindow</name>
    <message>
        <location filename="../../extras/change_editor.cpp" line="+22"/>
        <source>kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>amount</source>
        <translation>Betrag</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>from payment</source>
        <translation>ab Rate</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>to payment</source>
        <translation>bis Rate</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>from year</source>
        <translation>ab Jahr</translation>
    </message>
    <message>
        <location line="+16"/>
        <location filename="../../extras/what_if_figures.cpp" line="+451"/>
        <source>Change %1: %2</source>
        <translation>Änderung %1: %2</translation>
    </message>
    <message>
        <location filename="../../extras/what_if_window.cpp" line="+164"/>
        <source>&amp;New Plan</source>
        <translation>&amp;Neuer Plan</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Delete Plan</source>
        <translation>Plan &amp;löschen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Add Change</source>
        <translation>Änderung &amp;hinzufügen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Remove Change</source>
        <translation>Änderung &amp;entfernen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pay off &amp;sooner, keeping the payment</source>
        <translation>&amp;Früher tilgen, Rate beibehalten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Keep the &amp;end date, changing the payment</source>
        <translation>Enddatum &amp;beibehalten, Rate anpassen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Lender&apos;s cents (every amount rounded to the cent)</source>
        <translation>&amp;Cent-Rundung des Kreditgebers (jeder Betrag auf den Cent gerundet)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>What If</source>
        <translation>Was wäre, wenn</translation>
    </message>
    <message>
        <location line="+37"/>
        <location line="+399"/>
        <location line="+17"/>
        <source>Loan</source>
        <translation>Darlehen</translation>
    </message>
    <message>
        <location line="-415"/>
        <source>&amp;Plan:</source>
        <translation>&amp;Plan:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Plan</source>
        <translation>Plan</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Na&amp;me:</source>
        <translation>Na&amp;me:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Chan&amp;ges:</source>
        <translation>Änderun&amp;gen:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Changes</source>
        <translation>Änderungen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Change</source>
        <translation>Änderung</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Amount or APR</source>
        <translation>Betrag oder Zinssatz</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>From payment</source>
        <translation>Ab Rate</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>To payment</source>
        <translation>Bis Rate</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>From year</source>
        <translation>Ab Jahr</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Kind of change to add</source>
        <translation>Art der hinzuzufügenden Änderung</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Problem</source>
        <translation>Problem</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>S&amp;ummary:</source>
        <translation>&amp;Zusammenfassung:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Summary</source>
        <translation>Zusammenfassung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Payments</source>
        <translation>Raten</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Last payment date</source>
        <translation>Datum der letzten Rate</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Last payment</source>
        <translation>Letzte Rate</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Total paid</source>
        <translation>Gezahlt gesamt</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Total interest</source>
        <translation>Zinsen gesamt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Interest saved</source>
        <translation>Gesparte Zinsen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Payments saved</source>
        <translation>Gesparte Raten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>First changed payment</source>
        <translation>Erste geänderte Rate</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Payment change</source>
        <translation>Änderung der Rate</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Schedule of the plan</source>
        <translation>Tilgungsplan des Plans</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&amp;Copy Table</source>
        <translation>Tabelle &amp;kopieren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Export CS&amp;V...</source>
        <translation>CS&amp;V exportieren...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Export PD&amp;F...</source>
        <translation>PDF e&amp;xportieren...</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>&amp;Table</source>
        <translation>&amp;Tabelle</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>C&amp;hart</source>
        <translation>&amp;Diagramm</translation>
    </message>
    <message>
        <location filename="../../extras/what_if_figures.cpp" line="-379"/>
        <source>Extra every month</source>
        <translation>Sonderzahlung jeden Monat</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Extra every year</source>
        <translation>Sonderzahlung jedes Jahr</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Lump sum</source>
        <translation>Einmalzahlung</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>New APR</source>
        <translation>Neuer Zinssatz</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+180"/>
        <source>Extra every payment</source>
        <translation>Sonderzahlung zu jeder Rate</translation>
    </message>
    <message>
        <location line="-163"/>
        <location filename="../../extras/what_if_window.cpp" line="+106"/>
        <source>Plan %1</source>
        <translation>Plan %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Extra</source>
        <translation>Sonderzahlung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Payment</source>
        <translation>Rate</translation>
    </message>
    <message>
        <location line="+196"/>
        <source>the APR</source>
        <translation>der Zinssatz</translation>
    </message>
    <message>
        <location line="+113"/>
        <source>Change %1: %2 is not a number. Type it as your desktop writes numbers, for example %3.</source>
        <translation>Änderung %1: %2 ist keine Zahl. Geben Sie sie so ein, wie Ihr Desktop Zahlen schreibt, zum Beispiel %3.</translation>
    </message>
    <message>
        <location line="-114"/>
        <source>the amount</source>
        <translation>der Betrag</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>the payment it starts with</source>
        <translation>die Rate, mit der sie beginnt</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>the payment it ends with</source>
        <translation>die Rate, mit der sie endet</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>the year it starts in</source>
        <translation>das Jahr, in dem sie beginnt</translation>
    </message>
    <message>
        <location line="+75"/>
        <source>Change %1: %2 is not a number. Type digits, with a point for the decimals.</source>
        <translation>Änderung %1: %2 ist keine Zahl. Geben Sie Ziffern ein, mit einem Punkt für die Nachkommastellen.</translation>
    </message>
    <message>
        <location filename="../../extras/what_if_window.cpp" line="+119"/>
        <source>No loan yet: compute one in the main window.</source>
        <translation>Noch kein Darlehen: Berechnen Sie eines im Hauptfenster.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Loan: %1 at %2 % over %3 payments of %4, the first in %5.</source>
        <translation>Darlehen: %1 zu %2 % über %3 Raten von %4, die erste im %5.</translation>
    </message>
    <message>
        <location line="+91"/>
        <source>refused</source>
        <translation>abgelehnt</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Export Plan CSV</source>
        <translation>Plan als CSV exportieren</translation>
    </message>
</context>
</TS>
