999     0       v999/
1	0	'Para saltar el bug de la dll que necesita los 2 btrees'