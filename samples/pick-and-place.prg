// Pick-and-place: carries the orange part from the table to the blue tray.
// Open samples/pick-and-place.kov, then run this file with
// Control/Execute Control Program...

note Pick-and-place cycle

// Taught poses: a joint set for home, tool poses (x y z rx ry rz) above
// and at the part and the tray, the gripper pointing down.
joints home 0 -60 20 0 50 0
trans abovePart 60 -20 58 180 0 0
trans atPart 60 -20 46.5 180 0 0
trans aboveTray 60 15 58 180 0 0
trans atTray 60 15 47.5 180 0 0

jmove home 30

// Down to the part along a straight line, and take it.
path CLEAR
path abovePart
path atPart
path RUN
attach Part Tool
note Part picked

// Up, across and down onto the tray, and let go.
path CLEAR
path abovePart
path aboveTray
path atTray
path RUN
attach Part Tray
note Part placed

path CLEAR
path aboveTray
path RUN
jmove home 30
note Cycle complete
