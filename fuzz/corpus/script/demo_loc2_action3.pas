ShowImage('demo_map.bmp');
AddText('На карте отмечены лавка, скамейка и башня.');